#!/usr/bin/env python3
"""noms_aides.py on small source trees: a library header and one test file each."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).with_name("noms_aides.py")

ENTETE = """#pragma once
#include <string_view>
/// A free function, then what is not one.
std::string_view sans_blancs_debut(std::string_view texte);
[[nodiscard]] inline int deux() { return 2; }
template <typename T>
T triple(T x) { return 3 * x; }
struct rangee {
  int largeur(int colonne) const;
};
inline const int constante = deux();
using rappel = void (*)(int);
namespace detail {
bool interne(double x);
}
"""

# (test file, whether a helper takes a library function's name)
CAS = [
    # A helper of an anonymous namespace, of a named one, or global.
    ("namespace {\nstd::string sans_blancs_debut(const std::string& c) { return c; }\n}\n", True),
    ("namespace {\nstd::string champ_sans_blancs(const std::string& c) { return c; }\n}\n", False),
    ("static int deux(int x) { return x; }\n", True),
    ("namespace reference {\nint deux(int x) { return x; }\n}\n", False),
    ("template <typename T>\nT triple(T x, T y) { return x * y; }\n", True),
    ("namespace {\nbool interne(float x) { return x > 0; }\n}\n", True),
    # Not helpers: a member, a test, a call, a lambda, a declaration, names in text.
    ("struct s {\n  int deux() const { return 1; }\n};\n", False),
    ("TEST(entete, deux) {\n  EXPECT_EQ(deux(), 2);\n}\n", False),
    ("const auto deux_bis = [](int x) { return deux() * x; };\n", False),
    ("int largeur(int colonne);\n", False),
    ("// int deux(int x) { return x; }\nconst char* t = \"int deux(int x) { }\";\n", False),
    ("int rangee::largeur(int colonne) const { return colonne; }\n", False),
]


class NomsAides(unittest.TestCase):
    def test_cases(self):
        for fichier_test, conflit in CAS:
            with self.subTest(fichier_test), tempfile.TemporaryDirectory() as dossier:
                racine = pathlib.Path(dossier)
                (racine / "src" / "base").mkdir(parents=True)
                (racine / "tests" / "base").mkdir(parents=True)
                (racine / "src" / "base" / "chaines.h").write_text(ENTETE)
                (racine / "tests" / "base" / "test_x.cpp").write_text(fichier_test)
                r = subprocess.run([sys.executable, str(SCRIPT), str(racine)], capture_output=True,
                                   text=True)
                self.assertEqual(r.returncode, 1 if conflit else 0, r.stdout)
                self.assertEqual("tests/base/test_x.cpp:" in r.stdout, conflit, r.stdout)


if __name__ == "__main__":
    unittest.main()
