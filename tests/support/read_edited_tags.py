"""Reads both tags of MP3 files as outside taggers read them: the ID3v2 tag with mutagen,
the ID3v1 block with eyeD3.

usage: read_edited_tags.py FILE...

Prints, for each file, lines of a name, a tab and a value, then a line "--":
  version     the ID3v2 tag's minor version (3 or 4), "none" without a tag
  TIT2 TPE1 TALB TRCK TCON   the frames' first texts (TCON as mutagen names the genre)
  TDRC        the recording date's first four characters (a 2.3 year included)
  COMM:LANG:DESC   each comment's text
  APIC        each picture's size in bytes
  POPM:EMAIL  each popularimeter's rating
  v1          "none", or the ID3v1 title|artist|album|year|comment|genre number
"""
import sys

import eyed3
import eyed3.id3
from mutagen.id3 import ID3, ID3NoHeaderError


def lines_of(path):
    lines = []
    try:
        tags = ID3(path)
        lines.append(("version", str(tags.version[1])))
    except ID3NoHeaderError:
        tags = None
        lines.append(("version", "none"))
    if tags is not None:
        for name in ("TIT2", "TPE1", "TALB", "TRCK"):
            if name in tags:
                lines.append((name, str(tags[name].text[0])))
        if "TDRC" in tags:
            lines.append(("TDRC", str(tags["TDRC"].text[0])[:4]))
        if "TCON" in tags:
            lines.append(("TCON", tags["TCON"].genres[0] if tags["TCON"].genres else ""))
        for frame in tags.getall("COMM"):
            lines.append(("COMM:%s:%s" % (frame.lang, frame.desc), str(frame.text[0]) if frame.text else ""))
        for frame in tags.getall("APIC"):
            lines.append(("APIC", str(len(frame.data))))
        for frame in tags.getall("POPM"):
            lines.append(("POPM:%s" % frame.email, str(frame.rating)))
    eyed3.log.setLevel("ERROR")
    audio = eyed3.load(path, tag_version=eyed3.id3.ID3_V1)
    v1 = audio.tag if audio is not None else None
    if v1 is None or v1.version[0] != 1:
        lines.append(("v1", "none"))
    else:
        comment = v1.comments[0].text.rstrip() if len(v1.comments) else ""
        genre = str(v1.genre.id) if v1.genre is not None else "255"
        year = str(v1.getBestDate()) if v1.getBestDate() else ""
        lines.append(("v1", "|".join([v1.title or "", v1.artist or "", v1.album or "", year, comment, genre])))
    return lines


def main():
    out = []
    for path in sys.argv[1:]:
        for name, value in lines_of(path):
            out.append(name + "\t" + value.replace("\n", " "))
        out.append("--")
    sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8"))


main()
