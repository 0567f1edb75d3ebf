#!/usr/bin/env python3
"""Writes the everyday fits from automatic exponents, one folder each: python3 make_fits.py DIR [METHODS]

Ten everyday functions (e^-r, r e^-r, Slater orbitals 1s to 5d, He 1s, C 2p, Fe 3d) by 2, 3 and 4 Gaussians of the
orbital's l, from automatic exponents, by each method of METHODS (default "1": Taylor), each method with the exit
criterion and the iterations a user gives it; and e^-r by 6 s-type Gaussians, normalised, Taylor, criterion 3,
1e-13, 2000 iterations."""
import os, sys

# name: (terms (n, m, zeta, coefficient), normalised, power of the Gaussians)
FUNCTIONS = {
    'e1':    ([(0, 0, 1.0, 1.0)], 'N', 0),
    're':    ([(1, 0, 1.0, 1.0)], 'N', 1),
    'sto1s': ([(0, 0, 1.24, 1.0)], 'Y', 0),
    'sto2s': ([(0, 1, 0.8, 1.0)], 'Y', 0),
    'sto2p': ([(0, 1, 1.5, 1.0)], 'Y', 1),
    'sto3d': ([(0, 2, 2.0, 1.0)], 'Y', 2),
    'sto5d': ([(0, 4, 1.0, 1.0)], 'Y', 2),
    'He1s':  ([(0, 0, 1.4595, 1.3479), (0, 2, 5.3244, -0.001613), (0, 1, 2.6298, -0.100506),
               (0, 1, 1.7504, -0.270779)], 'Y', 0),
    'C2p':   ([(0, 1, 1.7575, 0.1958), (0, 1, 0.97125, 0.5874), (0, 1, 0.5735, 0.2937)], 'Y', 1),
    'Fe3d':  ([(0, 2, 4.73, 0.42), (0, 2, 2.31, 0.50), (0, 2, 1.18, 0.19), (0, 2, 11.1, 0.03)], 'Y', 2),
}
# method: (exit criterion, iterations)
METHODS = {1: (3, 500), 2: (0, 100), 3: (0, 100), 4: (0, 100), 5: (1, 500), 6: (1, 500)}


def fit_input(terms, norm, power, ng, method, crit, iters, exit_value='1.0E-10'):
    L = ['[FUNC]', f'NUMBER OF FUNCTIONS={len(terms)}', f'NORMALIZED={norm}']
    for i, (n, m, z, c) in enumerate(terms, 1):
        L += [f'R POWER OF FUNCTION {i}={n}', f'R SECOND POWER OF FUNCTION {i}={m}',
              f'FUNCTION ALPHA EXPONENT {i}={z!r}', f'FUNCTION BETA EXPONENT {i}=0',
              f'FUNCTION COEFFICIENT {i}={c!r}', f'A VALUE {i}=0']
    L += ['', '[TRIM]', 'TRIMMING TYPE=N']
    for i in range(1, len(terms) + 1):
        L += [f'FUNCTION TRIMMING RADIUS {i}=0', f'FUNCTION DELTA VALUE {i}=0']
    L += ['', '[GTO]', f'NUMBER OF GAUSSIAN FUNCTIONS={ng}', 'AUTO INITIAL EXP=Y']
    for j in range(1, ng + 1):
        L += [f'R POWER OF GTO {j}={power}', f'GTOs INITIAL EXPONENT {j}=1.0', f'GTOs EXPONENT FIXED {j}=N']
    L += ['', '[MTC]', 'INITIAL MONTECARLO=N', '', '[MISC]', f'CALCULATION METHOD={method}',
          f'NUMBER OF ITERATIONS={iters}', f'EXIT VALUE={exit_value}', f'EXIT CRITERIA={crit}', 'GRAPH POINTS=100', '']
    return '\r\n'.join(L)


def write(root, case, text):
    os.makedirs(os.path.join(root, case), exist_ok=True)
    with open(os.path.join(root, case, 'fit.DAT'), 'w', newline='') as f:
        f.write(text)


def main():
    root = sys.argv[1]
    methods = [int(m) for m in (sys.argv[2] if len(sys.argv) > 2 else '1').split()]
    count = 0
    for name, (terms, norm, power) in FUNCTIONS.items():
        for ng in (2, 3, 4):
            for method in methods:
                crit, iters = METHODS[method]
                write(root, f'{name}_n{ng}_m{method}', fit_input(terms, norm, power, ng, method, crit, iters))
                count += 1
    write(root, 'e1_n6_m1_tight', fit_input([(0, 0, 1.0, 1.0)], 'Y', 0, 6, 1, 3, 2000, '1.0E-13'))
    print(f'{count + 1} fit inputs in {root}')


if __name__ == '__main__':
    main()
