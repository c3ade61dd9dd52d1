#!/usr/bin/env bash
# The portable archive and the installer of a laid-out Windows folder, both the same bytes for
# the same folder: the archive's entries in name order with the files' dates (the last
# commit's, set by build-windows.sh) and no owner or permissions of the build machine; the
# installer keeps no file dates at all.
# Usage: pack-windows.sh FOLDER INSTALLER_DEFINES ZIP SETUP
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dist=$1 defines=$2 portable=$3 setup=$4
epoch=$(stat -c %Y "$dist/bin/litrion.exe")
python3 - "$dist" "$portable" "$epoch" <<'PY'
import os, sys, time, zipfile
root, out, epoch = sys.argv[1], sys.argv[2], int(sys.argv[3])
stamp = time.gmtime(max(epoch, 315532800))[:6]  # zip dates start in 1980
base = os.path.basename(root)
names = []
for folder, dirs, files in os.walk(root):
    for name in files:
        names.append(os.path.relpath(os.path.join(folder, name), root))
with zipfile.ZipFile(out + ".part", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
    for name in sorted(names, key=lambda n: n.replace(os.sep, "/")):
        entry = zipfile.ZipInfo(base + "/" + name.replace(os.sep, "/"), stamp)
        entry.compress_type = zipfile.ZIP_DEFLATED
        entry.external_attr = 0o644 << 16
        with open(os.path.join(root, name), "rb") as source:
            archive.writestr(entry, source.read())
os.replace(out + ".part", out)
PY

makensis -V2 -INPUTCHARSET UTF8 -DDEFINES="$defines" -DSRCDIR="$dist" -DOUTFILE="$setup" \
    -DICON="$here/data/windows/litrion.ico" "$here/data/windows/litrion.nsi"
