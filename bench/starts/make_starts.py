#!/usr/bin/env python3
"""Writes fit inputs of Hartree-Fock-like orbitals, one folder each: python3 make_starts.py DIR

Orbitals of Li to Ar built from double-zeta Slater shells (exponents 1.25 and 0.8 times the atom's
single-zeta ones), each s or p shell made orthogonal to the shells of its l inside it, so that 2s, 3s and 3p
have their nodes; 3 analytic orbitals of the everyday fits (C 2p, He 1s, Fe 3d) and a B 2s of five terms. Each
is fitted as normalised Slater terms ('a') and as a table on a logarithmic grid of 1000 rows from 1e-4 to 50
('t'), by 3, 4 and 6 Gaussians of the orbital's l, from automatic exponents, Taylor's method, criterion 3, with
and without the 100-point Monte Carlo search ('mc'). The same input gives the same files."""
import math, os, sys

ZETA = {  # single-zeta exponents: 1s, 2s, 2p, 3s, 3p
    'Li': (2.6906, 0.6396), 'Be': (3.6848, 0.9560), 'B': (4.6795, 1.2881, 1.2107), 'C': (5.6727, 1.6083, 1.5679),
    'N': (6.6651, 1.9237, 1.9170), 'O': (7.6579, 2.2458, 2.2266), 'F': (8.6501, 2.5638, 2.5500),
    'Ne': (9.6421, 2.8792, 2.8792), 'Na': (10.6259, 3.2857, 3.4009, 0.8358), 'Mg': (11.6089, 3.6960, 3.9129, 1.1025),
    'Al': (12.5910, 4.1068, 4.4817, 1.3724, 1.3552), 'Si': (13.5745, 4.5100, 4.9725, 1.6344, 1.4284),
    'P': (14.5578, 4.9125, 5.4806, 1.8806, 1.6288), 'S': (15.5409, 5.3144, 5.9885, 2.1223, 1.8273),
    'Cl': (16.5239, 5.7152, 6.4966, 2.3561, 2.0387), 'Ar': (17.5075, 6.1152, 7.0041, 2.5856, 2.2547),
}
SHELLS = [('1s', 1, 0), ('2s', 2, 0), ('2p', 2, 1), ('3s', 3, 0), ('3p', 3, 1)]


def norm(n, z):
    return (2 * z) ** (n + 0.5) / math.sqrt(math.factorial(2 * n))


def overlap(a, b):  # <a|b> of sums of normalised Slater primitives (n, zeta, c)
    return sum(ca * cb * norm(na, za) * norm(nb, zb) * math.factorial(na + nb) / (za + zb) ** (na + nb + 1)
               for na, za, ca in a for nb, zb, cb in b)


def orbitals_lnl():
    res = {}
    for atom, zetas in ZETA.items():
        done = []  # (l, phi)
        for (name, n, l), z in zip(SHELLS, zetas):
            phi = [(n, 1.25 * z, 0.55), (n, 0.8 * z, 0.5)]
            for li, inner in done:
                if li == l:
                    s = overlap(inner, phi) / overlap(inner, inner)
                    phi = phi + [(m, zz, -s * c) for m, zz, c in inner]
            nn = math.sqrt(overlap(phi, phi))
            phi = [(m, zz, c / nn) for m, zz, c in phi]
            done.append((l, phi))
            res[f'{atom}{name}'] = (phi, l)
    return res


EXTRA = {  # (n, zeta, coefficient of the normalised term), l
    'C2p': ([(2, 1.7575, 0.1958), (2, 0.97125, 0.5874), (2, 0.5735, 0.2937)], 1),
    'He1s': ([(1, 1.4595, 1.3479), (3, 5.3244, -0.001613), (2, 2.6298, -0.100506), (2, 1.7504, -0.270779)], 0),
    'Fe3d': ([(3, 4.73, 0.42), (3, 2.31, 0.50), (3, 1.18, 0.19), (3, 11.1, 0.03)], 2),
    'B2s5': ([(2, 1.867745, 0.2944792913064975), (2, 1.133528, 0.7656461573968935), (1, 6.785275, -0.0680915602643295),
              (1, 4.11796, -0.17703805668725672), (1, 14.50645, -0.0045394373509553)], 0),
}


def value(phi, r):
    f = d = 0.0
    for n, z, c in phi:
        k = c * norm(n, z)
        e = math.exp(-z * r)
        f += k * r ** (n - 1) * e
        d += k * ((n - 1) * r ** (n - 2) if n > 1 else 0.0) * e - z * k * r ** (n - 1) * e
    return f, d


def fit_input(phi, l, ng, table, mc):
    L = ['[FUNC]']
    if table:
        L += ['NUMBER OF FUNCTIONS=-1', 'FDP DATA FILE=d.txt']
    else:
        L += [f'NUMBER OF FUNCTIONS={len(phi)}', 'NORMALIZED=Y']
        for i, (n, z, c) in enumerate(phi, 1):
            L += [f'R POWER OF FUNCTION {i}=0', f'R SECOND POWER OF FUNCTION {i}={n - 1}',
                  f'FUNCTION ALPHA EXPONENT {i}={z!r}', f'FUNCTION BETA EXPONENT {i}=0',
                  f'FUNCTION COEFFICIENT {i}={c!r}', f'A VALUE {i}=0']
    L += ['', '[TRIM]', 'TRIMMING TYPE=N']
    if not table:
        for i in range(1, len(phi) + 1):
            L += [f'FUNCTION TRIMMING RADIUS {i}=0', f'FUNCTION DELTA VALUE {i}=0']
    L += ['', '[GTO]', f'NUMBER OF GAUSSIAN FUNCTIONS={ng}', 'AUTO INITIAL EXP=Y']
    for j in range(1, ng + 1):
        L += [f'R POWER OF GTO {j}={l}', f'GTOs INITIAL EXPONENT {j}=1.0', f'GTOs EXPONENT FIXED {j}=N']
    L += ['', '[MTC]']
    if mc:
        L += ['INITIAL MONTECARLO=Y', 'MONTECARLO TYPE=1', 'POINTS NUMBER=100']
        for j in range(1, ng + 1):
            L += [f'MONTECARLO EXP GTO {j}=1', f'LOWEST MONTECARLO EXP {j}=0', f'HIGHEST MONTECARLO EXP {j}=1']
    else:
        L += ['INITIAL MONTECARLO=N']
    L += ['', '[MISC]', 'CALCULATION METHOD=1', 'NUMBER OF ITERATIONS=300', 'EXIT VALUE=1.0E-10',
          'EXIT CRITERIA=3', 'GRAPH POINTS=100', '']
    return '\r\n'.join(L)


def main():
    root = sys.argv[1]
    funcs = dict(orbitals_lnl())
    funcs.update(EXTRA)
    grid = [1e-4 * (50 / 1e-4) ** (i / 999) for i in range(1000)]
    count = 0
    for name, (phi, l) in funcs.items():
        rows = None
        for kind in ('a', 't'):
            for ng in (3, 4, 6):
                for mc in (False, True):
                    case = f'{name}_{kind}_n{ng}{"_mc" if mc else ""}'
                    d = os.path.join(root, case)
                    os.makedirs(d, exist_ok=True)
                    with open(os.path.join(d, 'fit.DAT'), 'w', newline='') as f:
                        f.write(fit_input(phi, l, ng, kind == 't', mc))
                    if kind == 't':
                        if rows is None:
                            rows = ['%d' % len(grid)] + ['%.6e %.10e %.10e 0' % ((r,) + value(phi, r)) for r in grid]
                        with open(os.path.join(d, 'd.txt'), 'w') as f:
                            f.write('\n'.join(rows) + '\n')
                    count += 1
    print(f'{count} fit inputs in {root}')


if __name__ == '__main__':
    main()
