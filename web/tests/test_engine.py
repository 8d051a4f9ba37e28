"""The WebAssembly build of the engine plays every console script as the native build does.

The console and the signature tool are compiled twice, natively and with Emscripten for Node;
both must print the same for every script under tests/scripts/, signature included.
"""

import concurrent.futures
import os
import pathlib
import re
import shutil
import subprocess
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
NATIVE = os.environ.get("ZARNITH_NATIVE_SIGNATURE", "")
WASM = os.environ.get("ZARNITH_WASM_SIGNATURE", "")


def play(tool, script):
    """Plays the script in a folder of its own, with the saved games beside it, as CTest does."""
    command = [tool] if tool == NATIVE else ["node", "--no-experimental-fetch", tool]
    with tempfile.TemporaryDirectory() as folder:
        for saved in pathlib.Path(script).parent.glob("*.zsave"):
            shutil.copy(saved, folder)
        done = subprocess.run(command + [str(script)], cwd=folder, capture_output=True,
                              text=True, timeout=120)
    return done.returncode, done.stdout


def recorded_signature():
    """The walkthrough's signature as tools/monkey/CMakeLists.txt records it."""
    text = (ROOT / "tools/monkey/CMakeLists.txt").read_text()
    return re.search(r'zarnith_walkthrough_signature "([0-9a-f]{16})"', text).group(1)


@unittest.skipUnless(NATIVE and WASM, "set ZARNITH_NATIVE_SIGNATURE and ZARNITH_WASM_SIGNATURE")
class SameGame(unittest.TestCase):
    def test_the_walkthrough_ends_with_the_recorded_signature(self):
        status, output = play(WASM, ROOT / "tests/scripts/walkthrough.zs")
        self.assertEqual(status, 0, output)
        self.assertEqual(output.strip(), f"signature {recorded_signature()}")

    def test_every_script_plays_the_same_in_both_builds(self):
        scripts = sorted((ROOT / "tests/scripts").rglob("*.zs"))
        self.assertGreater(len(scripts), 10)
        # Side by side, one play on each processor this may use.
        with concurrent.futures.ThreadPoolExecutor(len(os.sched_getaffinity(0))) as pool:
            wasm = pool.map(lambda script: play(WASM, script), scripts)
            native = pool.map(lambda script: play(NATIVE, script), scripts)
            for script, in_wasm, in_native in zip(scripts, wasm, native):
                with self.subTest(script=str(script.relative_to(ROOT))):
                    self.assertEqual(in_wasm, in_native)


if __name__ == "__main__":
    unittest.main(verbosity=2)
