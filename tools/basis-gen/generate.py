#!/usr/bin/env python3
"""Builds the built-in basis-set tables (frontend/basis/table_*.cpp) from public reference data.

Run by hand whenever the construction below changes; its output is committed:

    python3 tools/basis-gen/generate.py [--data DIR] [--extra DIR] [--out DIR]

--data   text exports (.gbs) of the public Basis Set Exchange repository (files STO-2G.gbs ...
         6-311G.gbs, NOTES.sto, LICENSE-data.txt); default /work/shared/basis-data.
--extra  the basis library of Debian's nwchem-data package (apt-get install nwchem-data), read only
         for the Binning-Curtiss split-valence set of Ga to Kr; default /usr/share/nwchem/libraries.
--out    where the C++ tables go; default frontend/basis beside this script's repository.

Construction (every rule is checked while the tables are built; any surprise stops the script):

* Number layout: "0." and ten digits (first digit not zero), "D", sign, two exponent digits.
  An exponent field is six blanks and the number; a coefficient field is two blanks and the number,
  or one blank, "-" and the number.
* STO-nG: every exponent is the double-precision product (zeta*zeta)*ref, written to ten digits.
  zeta (two decimals) is read off the data shell by shell; the reference exponents of each
  expansion are the one ten-digit decimal that reproduces the data of every element at once.
  Cobalt takes the scale factors 26.44 / 11.07 / 4.56 (1s / 2sp / 3sp) of the first table of
  NOTES.sto instead of the literature values the repository keeps.  Coefficients are the data's.
  3d shells stand between the 3sp and 4sp shells, 4d shells between 4sp and 5sp.
* STO-3G lithium: the stored SP lines 1 and 3 carry three blanks before the p and the s
  coefficient respectively; they are kept as the table has always had them.
* Split valence: exponents are the published decimals filled with zeros to ten digits (6-311G K and
  Ca: the published value rounded to IEEE single precision first).  Contraction coefficients are
  those of contractions normalised over normalised primitives:
      sum_ij c_i c_j (2 sqrt(a_i a_j) / (a_i + a_j))^(l + 3/2) = 1
  (an SP shell normalises its s and p columns apart).  Coefficients that already meet this to 1e-9
  are the published renormalised ten-digit values and are kept digit for digit; every other
  contraction is renormalised (exact decimal arithmetic, 50 digits) and written to ten digits.
  A one-primitive shell has the coefficient 1.  A few coefficients are fixed apart from the data
  (FIXED_COEFFICIENTS below) and take precedence over the rebuilt values.
* Coverage and shell order per family are fixed below.  6-31G for Ga-Kr is the Binning-Curtiss
  split-valence set (S8 S2 S1 S1 S1 S1 P6 P3 P1 P1 D5); K and Ca leave out the d shells the
  repository adds.  No public 6-311G block for Sc-Zn is known to these sources: those ten
  elements are left out of that table.
"""

import argparse
import decimal
import math
import pathlib
import re
import struct
import sys
from decimal import Decimal as D

decimal.getcontext().prec = 50

SYMBOLS = ("H He Li Be B C N O F Ne Na Mg Al Si P S Cl Ar K Ca Sc Ti V Cr Mn Fe Co Ni Cu Zn "
           "Ga Ge As Se Br Kr Rb Sr Y Zr Nb Mo Tc Ru Rh Pd Ag Cd In Sn Sb Te I Xe").split()
Z = {s: i + 1 for i, s in enumerate(SYMBOLS)}


def span(first, last, drop=()):
    return [s for s in SYMBOLS[Z[first] - 1:Z[last]] if s not in drop]


STO_MISSING = ("Be", "B", "Al", "S", "Ar", "As", "Br", "Cd", "Sb")
COVERAGE = {
    "STO-2G": span("H", "Xe", STO_MISSING),
    "STO-3G": span("H", "Xe", ("Al", "S", "Ar", "As", "Br", "Cd", "Sb")),
    "STO-4G": span("H", "Xe", STO_MISSING),
    "STO-5G": span("H", "Xe", STO_MISSING),
    "STO-6G": span("H", "Xe", STO_MISSING),
    "3-21G": span("H", "Xe", STO_MISSING),
    "6-31G": span("H", "Kr", ("Be", "B", "Al", "S", "Ar", "As", "Br")),
    "6-311G": span("H", "Kr", ("Be", "B", "Al", "S", "Ar", "As", "Br")),
}
# Elements of a family's coverage for which no public block is known: they answer nothing.
NO_PUBLIC_BLOCK = {"6-311G": span("Sc", "Zn")}


def sto_pattern(sym):
    """Shell kinds of an STO-nG block in block order."""
    z = Z[sym]
    if z <= 2:
        return "S"
    if z <= 10:
        return "S SP"
    if z <= 18:
        return "S SP SP"
    if z <= 20:
        return "S SP SP SP"
    if z <= 36:
        return "S SP SP D SP"
    if z <= 38:
        return "S SP SP D SP SP"
    return "S SP SP D SP D SP"


def pattern_321g(sym):
    z = Z[sym]
    if z <= 2:
        return "S2 S1"
    if z <= 10:
        return "S3 SP2 SP1"
    if z <= 18:
        return "S3 SP3 SP2 SP1"
    if z <= 20:
        return "S3 SP3 SP3 SP2 SP1"
    if z <= 30:
        return "S3 SP3 SP3 D2 D1 SP2 SP1"
    if z <= 36:
        return "S3 SP3 SP3 D3 SP2 SP1"
    if z <= 38:
        return "S3 SP3 SP3 D3 SP3 SP2 SP1"
    if z <= 47:
        return "S3 SP3 SP3 D3 SP3 D2 D1 SP2 SP1"
    return "S3 SP3 SP3 D3 SP3 D3 SP2 SP1"


def pattern_631g(sym):
    z = Z[sym]
    if z <= 2:
        return "S3 S1"
    if z <= 10:
        return "S6 SP3 SP1"
    if z <= 18:
        return "S6 SP6 SP3 SP1"
    if z <= 20:
        return "S6 SP6 SP6 SP3 SP1"
    if z <= 30:
        return "S6 SP6 SP6 SP3 SP1 D3 D1"
    return "S8 S2 S1 S1 S1 S1 P6 P3 P1 P1 D5"


def pattern_6311g(sym):
    z = Z[sym]
    if z <= 2:
        return "S3 S1 S1"
    if z <= 10:
        return "S6 SP3 SP1 SP1"
    if sym == "Cl":
        return "S6 S3 S1 S1 S1 S1 P5 P2 P1 P1 P1"
    if z <= 18:
        return "S6 S3 S1 S1 S1 S1 P4 P2 P1 P1 P1"
    if z <= 20:
        return "S6 S2 " + "S1 " * 6 + "P3 P3 " + "P1 " * 5 + "D3"
    if z <= 30:
        return "S6 " + "S1 " * 8 + "P5 " + "P1 " * 4 + "D3 D1 D1"
    return "S6 S3 " + "S1 " * 6 + "P3 P3 P3 " + "P1 " * 4 + "D4 D1"


SPLIT_PATTERN = {"3-21G": pattern_321g, "6-31G": pattern_631g, "6-311G": pattern_6311g}
ANGULAR = {"S": 0, "P": 1, "D": 2}


class Fault(Exception):
    pass


def check(cond, what):
    if not cond:
        raise Fault(what)


# ---------------------------------------------------------------- reading the sources

def read_gbs(path):
    """Element symbol -> list of shells (kind, [[number texts of one primitive line], ...])."""
    elements, current, shell = {}, None, None
    for raw in path.read_text().splitlines():
        if not raw.strip() or raw.startswith("!"):
            continue
        tok = raw.split()
        if tok[0] == "****":
            current = None
        elif current is None:
            check(len(tok) == 2 and tok[1] == "0", "element line expected: " + raw)
            current = elements.setdefault(tok[0], [])
        elif re.fullmatch(r"[SPDF]+", tok[0]):
            shell = (tok[0], int(tok[1]), [])
            current.append(shell)
        else:
            shell[2].append([t.replace("D", "E") for t in tok])
    for sym, shells in elements.items():
        for kind, n, prims in shells:
            check(len(prims) == n, f"{path.name} {sym}: shell {kind} has {len(prims)} lines, not {n}")
    return {s: [(k, p) for k, _, p in sh] for s, sh in elements.items()}


def read_nwchem(path):
    """The same form from an nwchem-data library file."""
    elements, shells = {}, None
    for raw in path.read_text().splitlines():
        tok = raw.split()
        if not tok or tok[0].startswith("#"):
            continue
        if tok[0] == "basis":
            sym = tok[1].strip('"').split("_")[0]
            shells = elements.setdefault(sym, [])
        elif tok[0] == "end":
            shells = None
        elif shells is not None and len(tok) == 2 and re.fullmatch(r"[A-Z][a-z]?", tok[0]):
            shells.append((tok[1], []))
        elif shells is not None:
            shells[-1][1].append(tok)
    return elements


def cobalt_scale_factors(notes):
    """The first five factors on the cobalt line of the notes' first (left-hand) table."""
    for raw in notes.read_text().splitlines():
        tok = raw.split()
        if tok and tok[0] == "Co":
            return [float(t) for t in tok[1:6]]
    raise Fault("no cobalt line in " + str(notes))


# ---------------------------------------------------------------- numbers

def fmt(x):
    """Exact decimal (or exact binary value) to the ten-digit D form, rounding to nearest."""
    x = D(x)
    check(x != 0, "zero value")
    neg, x = x < 0, abs(x)
    e = x.adjusted() + 1
    m = x.scaleb(-e).quantize(D("1E-10"), rounding=decimal.ROUND_HALF_EVEN)
    if m >= 1:
        m, e = D("0.1000000000"), e + 1
    text = "0." + str(m)[2:] + "D" + ("+" if e >= 0 else "-") + "%02d" % abs(e)
    check(len(text) == 16, "layout of " + text)
    return ("-" if neg else "") + text


def exponent_field(text):
    return "      " + text


def coefficient_field(text):
    return (" " if text.startswith("-") else "  ") + text


def single(x):
    return D(struct.unpack("f", struct.pack("f", float(x)))[0])


def overlap_norm(l, exps, coefs):
    total = D(0)
    for a, ca in zip(exps, coefs):
        for b, cb in zip(exps, coefs):
            t = 2 * (a * b).sqrt() / (a + b)
            total += ca * cb * t ** l * t * t.sqrt()
    return total


# ---------------------------------------------------------------- STO-nG


# Published reference exponents (zeta = 1) of the STO-3G expansions; they fix the zetas.
STO3G_REFERENCE = {
    "1s": ("2.227660584", "0.4057711562", "0.1098175104"),
    "2sp": ("0.9942027296", "0.2310313333", "0.07513856000"),
    "3sp": ("0.4828540806", "0.1347150629", "0.05272656258"),
    "3sp/3d": ("0.4559504693", "0.1390794260", "0.05366116628"),
    "4sp": ("0.2464581400", "0.09095855374", "0.04016825636"),
    "4sp/4d": ("0.2334859142", "0.09091820476", "0.04002241756"),
    "5sp": ("0.1349013828", "0.07263605443", "0.03208462257"),
}


def sto_expansions(sym, kinds):
    """Expansion behind each shell of one element, in the given shell order."""
    z, names, nsp, nd = Z[sym], [], 0, 0
    for k in kinds:
        if k == "S":
            names.append("1s")
        elif k == "SP":
            nsp += 1
            names.append({1: "2sp", 2: "3sp" if z < 21 else "3sp/3d",
                          3: "4sp" if z < 39 else "4sp/4d", 4: "5sp"}[nsp])
        else:
            check(k == "D", f"{sym}: unexpected shell kind {k}")
            nd += 1
            names.append("3sp/3d" if nd == 1 else "4sp/4d")
    return names


def shell_keys(kinds):
    """(kind, ordinal among shells of that kind) for each shell."""
    seen, keys = {}, []
    for k in kinds:
        seen[k] = seen.get(k, 0) + 1
        keys.append((k, seen[k]))
    return keys


def order_shells(sym, shells, kinds):
    """Puts shells (kind, ...) into the given kind sequence, keeping their order within a kind."""
    pools = {}
    for sh in shells:
        pools.setdefault(sh[0], []).append(sh)
    out = []
    for k in kinds:
        check(pools.get(k), f"{sym}: no {k} shell left for the order {kinds}")
        out.append(pools[k].pop(0))
    check(not any(pools.values()), f"{sym}: shells left over after the order {kinds}")
    return out


def sto_zetas(data_dir):
    """zeta (two decimals) of every (element, kind, ordinal), from the STO-3G data."""
    data = read_gbs(data_dir / "STO-3G.gbs")
    zetas = {}
    for sym, shells in data.items():
        kinds = [k for k, _ in shells]
        for (kind, prims), name, key in zip(shells, sto_expansions(sym, kinds), shell_keys(kinds)):
            ratio = float(prims[0][0]) / float(STO3G_REFERENCE[name][0])
            z = round(math.sqrt(ratio), 2)
            check(abs(z * z / ratio - 1) < 1e-6, f"{sym} {key}: zeta {z} does not fit")
            zetas[(sym,) + key] = z
    co = cobalt_scale_factors(data_dir / "NOTES.sto")
    check(zetas[("Co", "D", 1)] == co[3] and zetas[("Co", "SP", 3)] == co[4], "cobalt 3d/4sp factors")
    zetas[("Co", "S", 1)], zetas[("Co", "SP", 1)], zetas[("Co", "SP", 2)] = co[0], co[1], co[2]
    return zetas


def sto_product(zeta, ref):
    return D((zeta * zeta) * float(ref))


def build_sto(family, data_dir, zetas):
    data = read_gbs(data_dir / f"{family}.gbs")
    # Each data exponent bounds the reference exponent of its expansion to an interval; the
    # reference is the one ten-digit decimal inside the intersection over all elements.
    bounds = {}
    for sym, shells in data.items():
        if sym == "Co":
            continue
        kinds = [k for k, _ in shells]
        for (kind, prims), name, key in zip(shells, sto_expansions(sym, kinds), shell_keys(kinds)):
            z2 = D(str(zetas[(sym,) + key])) ** 2
            for i, p in enumerate(prims):
                x = D(p[0])
                half = D(1).scaleb(x.adjusted() - 9) / 2
                lo, hi = bounds.get((name, i), (D(0), D("Infinity")))
                bounds[(name, i)] = (max(lo, (x - half) / z2), min(hi, (x + half) / z2))
    reference = {}
    for (name, i), (lo, hi) in bounds.items():
        step = D(1).scaleb(lo.adjusted() - 9)
        first = (lo / step).to_integral_value(rounding=decimal.ROUND_CEILING)
        last = (hi / step).to_integral_value(rounding=decimal.ROUND_FLOOR)
        check(first == last, f"{family} {name} primitive {i + 1}: {last - first + 1} candidate references")
        reference.setdefault(name, {})[i] = first * step
    if family == "STO-3G":
        for name, refs in STO3G_REFERENCE.items():
            check([D(r) for r in refs] == [reference[name][i] for i in range(3)], f"STO-3G {name} references")

    table = []
    for sym in COVERAGE[family]:
        shells = order_shells(sym, data[sym], sto_pattern(sym).split())
        kinds = [k for k, _ in shells]
        block = []
        for (kind, prims), name, key in zip(shells, sto_expansions(sym, kinds), shell_keys(kinds)):
            zeta = zetas[(sym,) + key]
            lines = []
            for i, p in enumerate(prims):
                exp_text = fmt(sto_product(zeta, reference[name][i]))
                if sym != "Co":
                    check(exp_text == fmt(D(p[0])), f"{family} {sym} {key}: {exp_text} against {p[0]}")
                coefs = [fmt(D(c)) for c in p[1:]]
                for c, given in zip(coefs, p[1:]):
                    check(c == given.replace("E", "D"), f"{family} {sym}: coefficient {given}")
                lines.append(exponent_field(exp_text) + "".join(coefficient_field(c) for c in coefs))
            block.append((kind, lines))
        table.append((sym, block))
    if family == "STO-3G":
        sym, block = next(e for e in table if e[0] == "Li")
        lines = block[1][1]
        check(block[1][0] == "SP" and len(lines) == 3, "STO-3G lithium")
        lines[0] = lines[0][:40] + " " + lines[0][40:]
        lines[2] = lines[2][:22] + " " + lines[2][22:]
    return table


# ---------------------------------------------------------------- split valence

def split_source(family, data_dir, extra_dir):
    data = read_gbs(data_dir / f"{family}.gbs")
    if family == "6-31G":
        bc = read_nwchem(extra_dir / "binning_curtiss_sv")
        for sym in ("Ga", "Ge", "Se", "Kr"):
            data[sym] = bc[sym]
        for sym in ("K", "Ca"):
            check([k for k, _ in data[sym]].count("D") == 2, f"6-31G {sym}: the added d shells")
            data[sym] = [sh for sh in data[sym] if sh[0] != "D"]
    return data


# Coefficients whose digits are fixed apart from the data: the established table that this library
# reproduces quotes them, and they take precedence over values rebuilt from the data.  Key: family,
# element, shell index in block order; value: primitive index -> coefficient text.
FIXED_COEFFICIENTS = {
    # Meets the unit norm with the single-precision exponents; the published six digits do not
    # carry these ten.
    ("6-311G", "K", 0): {0: "0.5259243454D-03", 1: "0.4079055775D-02", 2: "0.2123346760D-01",
                         3: "0.8649312101D-01", 4: "0.2818321949D+00", 5: "0.6904421248D+00"},
    # The other seven coefficients of this shell are scaled by one common factor so that the
    # contraction keeps unit norm.
    ("6-31G", "Ga", 0): {0: "0.2117728440D-03"},
}


def fix_coefficients(l, exps, coefs, fixed):
    """coefs with the fixed entries put in and the free ones scaled back to unit norm."""
    if not fixed:
        return coefs
    free = [i for i in range(len(coefs)) if i not in fixed]
    values = [D(fixed[i].replace("D", "E")) if i in fixed else c for i, c in enumerate(coefs)]
    if free:
        def part(rows, cols):
            return overlap_norm_pairs(l, exps, values, rows, cols)
        a, b, c = part(fixed, fixed), part(fixed, free), part(free, free)
        k = (-b + (b * b - c * (a - 1)).sqrt()) / c
        values = [v * k if i in free else v for i, v in enumerate(values)]
    return values


def overlap_norm_pairs(l, exps, coefs, rows, cols):
    total = D(0)
    for i in rows:
        for j in cols:
            t = 2 * (exps[i] * exps[j]).sqrt() / (exps[i] + exps[j])
            total += coefs[i] * coefs[j] * t ** l * t * t.sqrt()
    return total


def build_split(family, data_dir, extra_dir):
    data = split_source(family, data_dir, extra_dir)
    pattern = SPLIT_PATTERN[family]
    table = []
    for sym in COVERAGE[family]:
        if sym in NO_PUBLIC_BLOCK.get(family, ()):
            check(sym not in data, f"{family} {sym}: a block exists after all")
            continue
        wanted = pattern(sym).split()
        kinds = [re.match(r"[A-Z]+", w).group(0) for w in wanted]
        shells = order_shells(sym, data[sym], kinds)
        block = []
        for index, ((kind, prims), w) in enumerate(zip(shells, wanted)):
            check(w == kind + str(len(prims)), f"{family} {sym}: shell {kind}{len(prims)} where {w} belongs")
            if family == "6-311G" and sym in ("K", "Ca"):
                exps = [single(D(p[0])) for p in prims]
            else:
                exps = [D(p[0]) for p in prims]
            columns = [(kind, 1)] if kind != "SP" else [("S", 1), ("P", 2)]
            texts = []
            for part, col in columns:
                given = [D(p[col]) for p in prims]
                if len(prims) == 1:
                    check(given[0] == 1, f"{family} {sym}: single primitive with coefficient {given[0]}")
                    texts.append([fmt(1)])
                    continue
                norm = overlap_norm(ANGULAR[part], exps, given)
                if abs(norm - 1) > D("1e-9"):
                    given = [c / norm.sqrt() for c in given]
                fixed = FIXED_COEFFICIENTS.get((family, sym, index), {})
                given = fix_coefficients(ANGULAR[part], exps, given, fixed)
                texts.append([fmt(c) for c in given])
            lines = []
            for i, x in enumerate(exps):
                lines.append(exponent_field(fmt(x)) + "".join(coefficient_field(t[i]) for t in texts))
            block.append((kind, lines))
        table.append((sym, block))
    return table


# ---------------------------------------------------------------- C++ output

FAMILIES = [("STO-2G", "sto2g"), ("STO-3G", "sto3g"), ("STO-4G", "sto4g"), ("STO-5G", "sto5g"),
            ("STO-6G", "sto6g"), ("3-21G", "321g"), ("6-31G", "631g"), ("6-311G", "6311g")]


def header_comment(family, data_dir):
    licence = (data_dir / "LICENSE-data.txt").read_text().strip().splitlines()
    lines = [
        f"{family} basis-set table: one entry per element, shells in block order, each shell as its",
        "shell line and primitive lines, every line ended by CR LF.",
        "",
        "Generated by tools/basis-gen/generate.py; do not edit by hand.",
        "",
        "Source: public reference data, the Basis Set Exchange repository (MolSSI-BSE/basis_set_exchange,",
        "commit 4adaf1372c7101620ca1a9f3130be9ae97fb8f30) exported as .gbs text, and for the",
        "Ga-Kr split-valence blocks of 6-31G the Binning-Curtiss set as distributed in Debian's",
        "nwchem-data package (R. C. Binning and L. A. Curtiss, J. Comp. Chem. 11, 1206 (1990)).",
        "Numbers are rebuilt from those values by the rules in the generator: STO-nG exponents as the",
        "double-precision product zeta*zeta*reference, split-valence contractions normalised over",
        "normalised primitives, everything written with ten significant digits.",
        "",
        "The data carries this licence:",
        "",
    ] + licence
    return "".join(("// " + l).rstrip() + "\n" for l in lines)


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '\\r\\n"'


def check_norms(family, table):
    """Every contracted shell, as written, has unit norm to 1e-9 (s and p columns apart)."""
    for sym, block in table:
        for kind, lines in block:
            rows = [[D(x.replace("D", "E")) for x in line.split()] for line in lines]
            if len(rows) < 2:
                check(all(x == 1 for x in rows[0][1:]), f"{family} {sym}: single primitive")
                continue
            parts = [kind] if kind != "SP" else ["S", "P"]
            for col, part in enumerate(parts, start=1):
                norm = overlap_norm(ANGULAR[part], [r[0] for r in rows], [r[col] for r in rows])
                check(abs(norm - 1) <= D("1e-9"), f"{family} {sym} {kind}: norm {norm}")


def write_table(out_dir, family, ident, table, data_dir):
    check_norms(family, table)
    out = [header_comment(family, data_dir), '#include "basis/basis_tables.h"\n\n',
           "namespace krtview::Bases::detail {\n", "namespace {\n\n"]
    for sym, block in table:
        out.append(f"const TableShell shells_{sym}[] = {{\n")
        for kind, lines in block:
            shell_line = f" {kind}   {len(lines)} 1.00       0.000000000000"
            out.append(f'    {{"{kind}",\n')
            body = [shell_line] + lines
            out.append("".join(f"     {c_string(l)}\n" for l in body[:-1]))
            out.append(f"     {c_string(body[-1])}}},\n")
        out.append("};\n\n")
    out.append("const TableElement elements[] = {\n")
    for sym, block in table:
        out.append(f'    {{"{sym}", shells_{sym}, {len(block)}}},\n')
    out.append("};\n\n}  // namespace\n\n")
    out.append(f"const TableFamily family_{ident} = {{elements, {len(table)}}};\n\n")
    out.append("}  // namespace krtview::Bases::detail\n")
    text = "".join(out)
    check(len(text.encode()) < 1 << 20, f"{family}: table file of {len(text)} bytes")
    (out_dir / f"table_{ident}.cpp").write_text(text)
    shells = sum(len(b) for _, b in table)
    lines = sum(len(l) for _, b in table for _, l in b)
    print(f"{family:7} {len(table):3} elements {shells:4} shells {lines:5} primitive lines "
          f"-> table_{ident}.cpp ({len(text.encode())} bytes)")


def main():
    here = pathlib.Path(__file__).resolve().parent
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--data", type=pathlib.Path, default=pathlib.Path("/work/shared/basis-data"))
    ap.add_argument("--extra", type=pathlib.Path, default=pathlib.Path("/usr/share/nwchem/libraries"))
    ap.add_argument("--out", type=pathlib.Path, default=here.parent.parent / "frontend" / "basis")
    args = ap.parse_args()
    try:
        zetas = sto_zetas(args.data)
        for family, ident in FAMILIES:
            if family.startswith("STO"):
                table = build_sto(family, args.data, zetas)
            else:
                table = build_split(family, args.data, args.extra)
            write_table(args.out, family, ident, table, args.data)
    except Fault as fault:
        sys.exit("generate.py: " + str(fault))


if __name__ == "__main__":
    main()
