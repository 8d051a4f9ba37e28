# A hand-edited save, resealed with its checksum, that play cannot reach: the battle's defeat
# watch switched off (at 0 HP no defeat would come, and every click would be refused). It is
# refused with its reason, and the script stops there.
# exit: 2
load defeat_watch_off.zsave
expect shown Bat
