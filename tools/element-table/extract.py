#!/usr/bin/env python3
"""Extracts the element table (Z, symbol, mass, configuration, boiling point, melting point,
ionisation energy) from a Markdown document into a tab-separated file, one element per line.

    python3 tools/element-table/extract.py DOCUMENT.md tests/frontend/gaussian_datos/elementos.tsv

The table is the one whose header row reads
"| Z | Symbol | Mass | Configuration | Boiling point | Melting point | Ionisation energy |".
Cells are kept character for character; the script stops unless it finds Z = 1 to 103 in order.
Its output is committed and read by the element-data test, so the program's own table is checked
against an independent copy of the source.
"""
import sys

HEADER = "| Z | Symbol | Mass | Configuration | Boiling point | Melting point | Ionisation energy |"


def main(origen, destino):
    lineas = open(origen, encoding="utf-8").read().splitlines()
    try:
        i = lineas.index(HEADER)
    except ValueError:
        sys.exit("element table header not found")
    filas = []
    for linea in lineas[i + 2:]:
        if not linea.startswith("|"):
            break
        celdas = [c.strip() for c in linea.strip().strip("|").split("|")]
        if len(celdas) != 7:
            sys.exit("bad row: " + linea)
        filas.append(celdas)
    if [int(f[0]) for f in filas] != list(range(1, 104)):
        sys.exit("the table does not hold Z = 1 to 103 in order")
    with open(destino, "w", encoding="utf-8", newline="\n") as f:
        for fila in filas:
            f.write("\t".join(fila) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
