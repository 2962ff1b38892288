#!/usr/bin/env python3
"""Compare, octet pour octet, `varonel-calcul --json` de deux exécutables.

Usage : comparer-calculs.py AVANT APRES [--nombre N] [--graine G] [--indices FICHIER ...]

Les dossiers comparés : ceux de tests/fixtures/dossiers, puis N dossiers
fabriqués à partir d'eux (positions des listes, type de bail, montant et
loyers réglés tirés au hasard, graine fixe). Chaque dossier est calculé avec
chaque fichier des indices donné (par défaut : celui des essais et celui livré).
Sortie : le nombre de calculs comparés et chaque différence ; code 1 s'il y en a.
"""
import argparse
import os
import random
import subprocess
import sys
import tempfile

RACINE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FIXTURES = os.path.join(RACINE, "tests", "fixtures", "dossiers")


def lignes(chemin):
    with open(chemin, "rb") as f:
        return f.read().split(b"\r\n")


def fabriquer(modeles, rnd):
    """Un dossier tiré d'un modèle : les termes du bail changent, les lignes restent."""
    l = list(rnd.choice(modeles))
    # Lignes 3 à 18 et 20 à 23 : positions dans les listes de l'onglet du bail.
    for i in list(range(2, 18)) + list(range(19, 23)):
        try:
            v = int(l[i].strip())
        except ValueError:
            continue
        haut = max(2 * v, 31)
        l[i] = b" %d " % rnd.randint(0, haut)
    l[1] = rnd.choice([b"TYPE HABITATION", b"TYPE COMMERCIAL\t0", b"TYPE COMMERCIAL\t1", b"TYPE COMMERCIAL\t2"])
    l[18] = ("%d,%02d" % (rnd.randint(1, 6000), rnd.randint(0, 99))).encode()
    l[23] = rnd.choice([b"REVISION OUI", b"REVISION NON"])
    # Loyers réglés : une ligne de montant sur deux après l'en-tête.
    for i in range(26, len(l)):
        if rnd.random() < 0.3 and l[i][:1].isdigit():
            l[i] = ("%d,%02d" % (rnd.randint(0, 6000), rnd.randint(0, 99))).encode()
    return b"\r\n".join(l)


def calculer(exe, indices, dossier):
    p = subprocess.run([exe, "--indices", indices, "--json", dossier], capture_output=True, timeout=60,
                       env=dict(os.environ, LANG="fr_FR.UTF-8", LC_ALL="fr_FR.UTF-8", QT_QPA_PLATFORM="offscreen"))
    return p.returncode, p.stdout, p.stderr


def main():
    a = argparse.ArgumentParser()
    a.add_argument("avant")
    a.add_argument("apres")
    a.add_argument("--nombre", type=int, default=300)
    a.add_argument("--graine", type=int, default=1)
    a.add_argument("--indices", nargs="*",
                   default=[os.path.join(FIXTURES, "INDICES-ESSAI.TXT"), os.path.join(RACINE, "data", "INDINSEE.TXT")])
    o = a.parse_args()
    modeles_chemins = sorted(os.path.join(FIXTURES, n) for n in os.listdir(FIXTURES) if n.endswith(".vrn"))
    modeles = [lignes(c) for c in modeles_chemins]
    rnd = random.Random(o.graine)
    differences = 0
    comparaisons = 0
    reussis = 0
    with tempfile.TemporaryDirectory() as d:
        dossiers = list(modeles_chemins)
        for n in range(o.nombre):
            chemin = os.path.join(d, "cas%04d.vrn" % n)
            with open(chemin, "wb") as f:
                f.write(fabriquer(modeles, rnd))
            dossiers.append(chemin)
        for dossier in dossiers:
            for indices in o.indices:
                comparaisons += 1
                r1 = calculer(o.avant, indices, dossier)
                reussis += 1 if r1[0] == 0 else 0
                r2 = calculer(o.apres, indices, dossier)
                if r1 != r2:
                    differences += 1
                    print("DIFFÉRENCE : %s avec %s" % (os.path.basename(dossier), os.path.basename(indices)))
                    print("  avant : %r" % (r1,)[:400])
                    print("  après : %r" % (r2,)[:400])
    print("%d calculs comparés (%d sans erreur), %d différence(s)" % (comparaisons, reussis, differences))
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
