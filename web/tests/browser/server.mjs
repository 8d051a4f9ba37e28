// The built page on a port of the loopback interface, as a static host serves it: the right
// types, and the precompressed copy of a file when the browser accepts its encoding (as nginx's
// gzip_static and brotli_static do). A test can take the host away and bring it back, or have
// it serve another build, to play offline and to publish a new version.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".ico": "image/x-icon",
  ".webmanifest": "application/manifest+json",
  ".json": "application/json",
};
const ENCODINGS = [
  ["br", ".br"],
  ["gzip", ".gz"],
];

export class Host {
  constructor(root) {
    this.root = root;
    this.requests = []; // the paths asked for, in order
    this.sockets = new Set();
    this.server = http.createServer((request, response) => this.answer(request, response));
    this.server.on("connection", (socket) => {
      this.sockets.add(socket);
      socket.on("close", () => this.sockets.delete(socket));
    });
  }

  get url() {
    return `http://127.0.0.1:${this.port}/`;
  }

  async start() {
    await new Promise((resolve, reject) => {
      this.server.once("error", reject);
      this.server.listen(this.port || 0, "127.0.0.1", resolve);
    });
    this.port = this.server.address().port;
  }

  // No more answers: the listening socket and every open connection close, so the browser
  // finds no host at all, as without a network.
  async stop() {
    const closed = new Promise((resolve) => this.server.close(resolve));
    for (const socket of this.sockets) socket.destroy();
    await closed;
  }

  answer(request, response) {
    const address = new URL(request.url, "http://host");
    let name = decodeURIComponent(address.pathname);
    if (name.endsWith("/")) name += "index.html";
    this.requests.push(name);
    const file = path.join(this.root, path.normalize(name));
    if (!file.startsWith(this.root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404, { "Content-Type": "text/plain" });
      response.end("not found");
      return;
    }
    const headers = {
      "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
      "Cache-Control": "no-cache",
      Vary: "Accept-Encoding",
    };
    const accepted = String(request.headers["accept-encoding"] || "");
    let served = file;
    for (const [encoding, suffix] of ENCODINGS) {
      if (accepted.includes(encoding) && fs.existsSync(file + suffix)) {
        served = file + suffix;
        headers["Content-Encoding"] = encoding;
        break;
      }
    }
    headers["Content-Length"] = fs.statSync(served).size;
    response.writeHead(200, headers);
    if (request.method === "HEAD") response.end();
    else fs.createReadStream(served).pipe(response);
  }
}
