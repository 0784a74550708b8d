#!/usr/bin/env python3
"""Holds issue x005 to its roster (issue/x005/roster.toml): every handle, group,
board, party and release the articles, the pictures' SAUCE records and the
modules' sample names mention is in the roster, in its one spelling, and
where a text says who belongs to whom it agrees with the roster. Each
picture is signed by an artist of the roster, and the modules' titles and
sample names fit their fields whole.
   roster_check.py ROOT MODULE_DIR          (runs its own checks)
   roster_check.py --self-test              (the checks on small broken inputs)"""

import pathlib
import re
import sys
import tomllib
import unittest

CODE = re.compile(r"\|\d\d")
SAUCE_BYTES = 128


def plain(text):
    return CODE.sub("", text)


class Roster:
    def __init__(self, data):
        self.data = data
        self.people = {p["handle"]: p for p in data["person"]}
        self.groups = {g["name"]: g for g in data["group"]}
        self.boards = {b["name"]: b for b in data["board"]}
        self.parties = {p["name"]: p for p in data["party"]}
        self.releases = {r["title"]: r for r in data["release"]}
        self.bylines = set(data["issue"]["bylines"])
        self.terms = set(data["terms"]["words"])
        self.names = [*self.people, *self.groups, *self.boards, *self.parties, *self.releases]

    def knows(self, name):
        return name in self.names or name in self.bylines or board_of(name) in self.boards or name in self.terms or name == "solo"

    def artists(self):
        return {h for h, p in self.people.items() if "ansi" in p["does"]}

    def musicians(self):
        return {h for h, p in self.people.items() if "music" in p["does"]}


def board_of(name):
    return name[4:] if name.startswith(("The ", "the ")) else name


def key(name):
    return re.sub(r"[\s\-']", "", name).lower()


def spelling_faults(roster, where, text):
    """Each way of writing a roster name that is not its spelling: another
    case, a space or hyphen more or less. A name written all in lower case is
    the ordinary word (a byte, a quill), and a term is something else."""
    faults = []
    seen = set()
    for name in roster.names:
        if key(name) in seen:
            faults.append(f"roster: {name} is in it twice")
        seen.add(key(name))
        letters = [re.escape(ch) for ch in key(name)]
        pattern = re.compile(r"\b" + r"[\s\-']?".join(letters) + r"\b", re.IGNORECASE)
        for match in pattern.finditer(text):
            found = match.group(0)
            if found != name and found != found.lower() and found not in roster.terms and board_of(found) != name:
                faults.append(f"{where}: '{found}' where the roster spells '{name}'")
    return faults


def article_names(text):
    """The names an article gives in the places names go: lit up in white,
    signing a letter, in a chart or a results table, a review's heading, a
    speaker in an interview. Yields (name, what the text says it belongs to)."""
    for lit in re.findall(r"\|15([A-Z][A-Za-z]*(?: [A-Z][A-Za-z]*){0,2})\|", text):
        yield lit, None
    lines = text.splitlines()
    for line in lines:
        signed = re.search(r"\|08- ([^,|]+)(?:, (.+))?$", line)
        if signed:
            yield signed.group(1).strip(), signed.group(2)
        row = re.match(r"\|03\s+\d\s+([A-Z].+?)\s{2,}(.+?)(\s{2,}.*)?$", line)
        if row:
            yield row.group(1).removesuffix(" (4K)"), row.group(2)
        if re.match(r"\|03    \w+\s+1 [A-Z]", line):
            yield from ((placed, None) for placed in re.findall(r"\d ([A-Z][\w ]*?)(?=\s{2,}\d|\s*$)", line))
        review = re.match(r"\|11  (.+), an? (.+) by (.+)$", line)
        if review:
            yield review.group(1), review.group(3)
            yield review.group(3), None
        speaker = re.match(r"\|1[15]  ([A-Z]\w+):", line)
        if speaker:
            yield speaker.group(1), None


def belonging_faults(roster, where, name, owner):
    """Where a text pairs a name with a group, a board or a maker, the roster's pairing."""
    if owner is None:
        return []
    if name in roster.people:
        person = roster.people[name]
        sysop_of = [b for b, board in roster.boards.items() if board["sysop"] == name]
        if owner == person["group"] or board_of(owner) in sysop_of:
            return []
        return [f"{where}: {name} is put with {owner}, the roster has {person['group']}"]
    if name in roster.releases and roster.releases[name]["by"] != owner:
        return [f"{where}: {name} is put with {owner}, the roster has {roster.releases[name]['by']}"]
    if board_of(name) in roster.boards and roster.boards[board_of(name)]["sysop"] != owner:
        return [f"{where}: {name} is put with {owner}, its sysop is {roster.boards[board_of(name)]['sysop']}"]
    return []


def article_faults(roster, where, text, names_given=True):
    """names_given: the article gives names (a tutor's lit words are terms)."""
    faults = spelling_faults(roster, where, plain(text))
    for name, owner in article_names(text) if names_given else ():
        if not roster.knows(name):
            faults.append(f"{where}: {name} is not in the roster")
        elif owner is not None and not roster.knows(owner):
            faults.append(f"{where}: {owner} is not in the roster")
        else:
            faults += belonging_faults(roster, where, name, owner)
    for party, entry in roster.parties.items():
        month = entry.get("month")
        for line in plain(text).splitlines():
            named = re.findall(r"January|February|March|April|May|June|July|August|September|October|November|"
                               r"December", line)
            if month and party in line and named and month not in named:
                faults.append(f"{where}: {party} in {named[0]}, the roster has {month}")
    return faults


def sauce(data):
    record = data[-SAUCE_BYTES:]
    assert record[:7] == b"SAUCE00", "no SAUCE record"

    def field(start, width):
        return record[start:start + width].decode("cp437").rstrip(" \0")
    return {"title": field(7, 35), "author": field(42, 20), "group": field(62, 20), "date": field(82, 8)}


def picture_text(data):
    """The characters a picture shows, its colour sequences taken out."""
    body = data[:data.rfind(b"\x1a")]
    return re.sub(rb"\x1b\[[0-9;:]*m", b"", body).decode("cp437")


def picture_faults(roster, pictures, credits):
    """pictures: (file name, bytes). Each is signed in its record and in the
    picture by an artist of the roster with their group, and the credits
    article lists it with the same title, artist and group."""
    faults, artists = [], set()
    for name, data in pictures:
        record = sauce(data)
        artist = record["author"]
        artists.add(artist)
        if artist not in roster.artists():
            faults.append(f"{name}: its author '{artist}' draws no ANSI in the roster")
            continue
        if record["group"] != roster.people[artist]["group"]:
            faults.append(f"{name}: its group '{record['group']}' is not {artist}'s")
        if record["date"] != roster.data["issue"]["date"]:
            faults.append(f"{name}: dated {record['date']}, the issue {roster.data['issue']['date']}")
        if artist.lower() not in picture_text(data).lower():
            faults.append(f"{name}: {artist} does not sign the picture")
        row = re.compile(re.escape(record["title"]) + r"\s{2,}" + re.escape(artist) + r"\s{2,}" +
                         re.escape(record["group"]) + r"\b")
        if not row.search(plain(credits)):
            faults.append(f"{name}: the credits do not list {record['title']} by {artist} of {record['group']}")
    if len(artists) < 4:
        faults.append(f"the pictures have {len(artists)} artists, not four or more")
    return faults


def score_fields(score):
    """The title and the sample slots' names a score writes, in order."""
    title, names = None, []
    for line in score.splitlines():
        words = line.split()
        if not words:
            continue
        if words[0] == "title":
            title = line.split(None, 1)[1].strip()
        elif words[0] == "sample":
            names.append(words[1])
        elif words[0] == "text":
            names.append(line[4:].strip())
    return title, names


def module_faults(roster, name, score, module):
    """A module's title and sample names are the score's whole, not cut to
    their 20 and 22 characters, and its sample names say who composed it."""
    faults = []
    title, names = score_fields(score)
    written = module[:20].rstrip(b"\0").decode("cp437")
    if written != title:
        faults.append(f"{name}: the module's title '{written}' is not the score's '{title}'")
    slots = [module[20 + 30 * k:42 + 30 * k].rstrip(b"\0").decode("cp437") for k in range(31)]
    for slot, wanted in zip(slots, names):
        if slot != wanted:
            faults.append(f"{name}: sample name '{slot}' is not the score's '{wanted}'")
    credit = " ".join(slots)
    composed = re.search(r"composed by (\w+)(?: of (\w+))?", credit)
    musicians = {m.lower(): m for m in roster.musicians()}
    if not composed or composed.group(1) not in musicians:
        faults.append(f"{name}: the sample names name no composer of the roster")
    elif (composed.group(2) or "").lower() != roster.people[musicians[composed.group(1)]]["group"].lower():
        faults.append(f"{name}: the composer's group is not the roster's")
    faults += spelling_faults(roster, name, credit)
    return faults


def issue_faults(root, module_dir):
    issue = root / "issue" / "x005"
    roster = Roster(tomllib.loads((issue / "roster.toml").read_text()))
    manifest = tomllib.loads((issue / "issue.toml").read_text())
    faults = []
    for entry in manifest["article"]:
        if "author" in entry and not roster.knows(entry["author"]):
            faults.append(f"issue.toml: the author {entry['author']} is not in the roster")
    for entry in manifest["article"]:
        if entry["kind"] != "ANS":
            path = issue / entry["source"]
            faults += article_faults(roster, path.name, path.read_text(), entry["kind"] != "TUT")
    pictures = [(p.name, p.read_bytes()) for p in sorted((issue / "ansi").glob("*.ans"))]
    faults += picture_faults(roster, pictures, (issue / "articles" / "about.txt").read_text())
    for score in sorted((root / "tools" / "modgen" / "scores").glob("*.score")):
        module = module_dir / (score.stem + ".mod")
        faults += module_faults(roster, module.name, score.read_text(), module.read_bytes())
    return faults


SMALL = {
    "issue": {"date": "20261222", "bylines": ["The Editors"]},
    "group": [{"name": "VESK"}, {"name": "NPC"}, {"name": "Null Pointer Crew"}],
    "person": [{"handle": "Tick", "group": "VESK", "does": ["music"]},
               {"handle": "Alto", "group": "Null Pointer Crew", "does": ["music"]},
               {"handle": "Kestrel", "group": "VESK", "does": ["ansi"]},
               {"handle": "Byte", "group": "VESK", "does": ["code"]}],
    "board": [{"name": "Lighthouse BBS", "sysop": "Tick"}],
    "party": [{"name": "Frostbyte", "month": "April"}],
    "release": [{"title": "Cold Start", "by": "NPC"}],
    "terms": {"words": ["Stop"]},
}


class SelfTest(unittest.TestCase):
    roster = Roster(SMALL)

    def test_articles(self):
        cases = [
            ("|07  |15Kestrel|07 drew it; a byte is a byte; |15Stop|07 ends it.", []),
            ("|07  |15Mothwing|07 won.", ["Mothwing is not in the roster"]),
            ("|07  Ask Kestrel or KESTREL.", ["'KESTREL' where the roster spells 'Kestrel'"]),
            ("|07  Frost Byte is in April.", ["'Frost Byte' where the roster spells 'Frostbyte'"]),
            ("|07  Frostbyte moves to March.", ["Frostbyte in March, the roster has April"]),
            ("|07  Longer please.     |08- Alto, NPC", ["Alto is put with NPC, the roster has Null Pointer Crew"]),
            ("|07  Longer please.     |08- Tick, The Lighthouse BBS", []),
            ("|03     1  Alto                  Null Pointer Crew  new", []),
            ("|03     1  Cold Start (4K)       VESK               new", ["Cold Start is put with VESK"]),
            ("|11  Cold Start, a 4K intro by NPC", []),
            ("|11  Kestrel: How did you start?", []),
            ("|11  Cinder: With a login screen.", ["Cinder is not in the roster"]),
        ]
        for text, wanted in cases:
            with self.subTest(text=text):
                faults = article_faults(self.roster, "a.txt", text)
                self.assertEqual(len(faults), len(wanted), faults)
                for fault, part in zip(faults, wanted):
                    self.assertIn(part, fault)

    @staticmethod
    def picture(author, group="VESK", signature="kestrel"):
        record = b"SAUCE00" + b"Lake".ljust(35) + author.encode().ljust(20) + group.encode().ljust(20) + b"20261222"
        return b"\x1b[0;1;37m " + signature.encode() + b"\x1a" + record.ljust(SAUCE_BYTES, b"\0")

    def test_pictures(self):
        credits = "|03    Lake                 Kestrel       VESK"
        cases = [
            ([self.picture("Kestrel")], ["1 artists"]),
            ([self.picture("Tick")], ["draws no ANSI", "1 artists"]),
            ([self.picture("Kestrel", "NPC")], ["group 'NPC'", "credits", "1 artists"]),
            ([self.picture("Kestrel", signature="")], ["does not sign", "1 artists"]),
            ([self.picture("Kestrel", signature="kes\x1b[38:2::255:0:0mtrel")], ["1 artists"]),
        ]
        for pictures, wanted in cases:
            with self.subTest(wanted=wanted):
                faults = picture_faults(self.roster, [("a.ans", p) for p in pictures], credits)
                self.assertEqual(len(faults), len(wanted), faults)
                for fault, part in zip(faults, wanted):
                    self.assertIn(part, fault)

    @staticmethod
    def module(title, names):
        out = title.encode().ljust(20, b"\0")
        for k in range(31):
            out += (names[k] if k < len(names) else "").encode().ljust(22, b"\0") + bytes(8)
        return out

    def test_modules(self):
        score = "title armani's dream\nsample kick kick\ntext\ntext composed by tick\ntext of vesk\n"
        cases = [
            (self.module("armani's dream", ["kick", "", "composed by tick", "of vesk"]), []),
            (self.module("armani's dre", ["kick", "", "composed by tick", "of vesk"]), ["title 'armani's dre'"]),
            (self.module("armani's dream", ["kick", "", "composed by tic", "of vesk"]),
             ["'composed by tic' is not", "no composer"]),
            (self.module("armani's dream", ["kick", "", "composed by alto", "of vesk"]),
             ["'composed by alto' is not", "group is not"]),
        ]
        for module, wanted in cases:
            with self.subTest(wanted=wanted):
                faults = module_faults(self.roster, "a.mod", score, module)
                self.assertEqual(len(faults), len(wanted), faults)
                for fault, part in zip(faults, wanted):
                    self.assertIn(part, fault)


def main():
    if sys.argv[1:] == ["--self-test"]:
        unittest.main(argv=sys.argv[:1])
    faults = issue_faults(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]))
    for fault in faults:
        print(fault)
    print(f"{'no fault' if not faults else str(len(faults)) + ' faults'} against the roster")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
