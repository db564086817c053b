#!/usr/bin/env python3
"""Fails when a function that a test file defines at file scope has the name of a free
function of the library (declared in a header of src/).

The test files of a folder are compiled as one unit, with the library's headers: a helper
named as a library function with other parameters is an overload of it, and a call with an
argument that converts to both binds to one of them silently. A helper takes a name of its
own.

Usage: noms_aides.py SOURCE_DIR
"""
import pathlib
import re
import sys

# Words before a parenthesis that do not name a function.
PAS_FONCTIONS = {"if", "for", "while", "switch", "return", "sizeof", "alignof", "alignas",
                 "decltype", "noexcept", "requires", "static_assert", "operator"}
# Statements at namespace scope that declare no function.
DEBUTS_IGNORES = ("using", "typedef", "static_assert", "friend", "#")


def sans_commentaires(texte):
    """The text with its comments, string and character literals blanked out, line ends
    kept, so that braces and parentheses inside them count for nothing."""
    sortie = []
    i, n = 0, len(texte)
    while i < n:
        c = texte[i]
        if texte.startswith("//", i):
            fin = texte.find("\n", i)
            i = n if fin < 0 else fin
        elif texte.startswith("/*", i):
            fin = texte.find("*/", i + 2)
            fin = n if fin < 0 else fin + 2
            sortie.append("\n" * texte.count("\n", i, fin))
            i = fin
        elif c == "R" and texte.startswith('R"', i) and (i == 0 or not texte[i - 1].isalnum()):
            ouverture = texte.index("(", i)
            delimiteur = ")" + texte[i + 2:ouverture] + '"'
            fin = texte.find(delimiteur, ouverture)
            fin = n if fin < 0 else fin + len(delimiteur)
            sortie.append('""' + "\n" * texte.count("\n", i, fin))
            i = fin
        elif c == "'" and i > 0 and texte[i - 1].isalnum():  # a digit separator: 1'000
            sortie.append(c)
            i += 1
        elif c in "\"'":
            j = i + 1
            while j < n and texte[j] != c:
                j += 2 if texte[j] == "\\" else 1
            sortie.append(c + c)
            i = j + 1
        else:
            sortie.append(c)
            i += 1
    # The preprocessor's lines, with their continuations.
    return re.sub(r"^[ \t]*#(?:[^\n]*\\\n)*[^\n]*", lambda m: "\n" * m.group(0).count("\n"),
                  "".join(sortie), flags=re.M)


def sans_gabarits(instruction):
    """The statement without its template heads and attributes."""
    instruction = re.sub(r"\[\[.*?\]\]", " ", instruction)
    while True:
        m = re.search(r"\btemplate\s*<", instruction)
        if not m:
            return instruction
        profondeur, j = 1, m.end()
        while j < len(instruction) and profondeur:
            profondeur += {"<": 1, ">": -1}.get(instruction[j], 0)
            j += 1
        instruction = instruction[:m.start()] + " " + instruction[j:]


def nom_fonction(instruction):
    """The unqualified name of the function that a statement at namespace scope declares or
    defines, None when it declares none (a variable, a type, an alias, a qualified name)."""
    instruction = sans_gabarits(instruction).strip()
    if not instruction or instruction.startswith(DEBUTS_IGNORES):
        return None
    if re.match(r"(namespace|extern\s*\"\"\s*$)", instruction):
        return None
    parenthese = instruction.find("(")
    if parenthese < 0 or "=" in instruction[:parenthese]:
        return None
    avant = instruction[:parenthese].rstrip()
    m = re.search(r"(::\s*)?([A-Za-z_]\w*)$", avant)
    if not m or m.group(1):  # a member defined outside its class, or no name
        return None
    nom = m.group(2)
    debut = avant[:m.start()].strip()
    if nom in PAS_FONCTIONS or not debut or nom.isupper() or re.search(r"\b(struct|class|enum|union)\b", debut):
        return None
    return nom


def fonctions_portee_fichier(chemin, aides):
    """(name, line) of the functions declared at namespace scope; with `aides`, of the
    functions defined at file scope (global or anonymous namespace) only: those of a named
    namespace are called by that name."""
    texte = sans_commentaires(chemin.read_text(encoding="latin-1"))
    trouves = []
    pile = []  # for each open brace: "anonyme" or "nomme" for a namespace, None else
    instruction, ligne_debut, ligne = [], None, 1
    profondeur_parentheses = 0
    for c in texte:
        if c == "\n":
            ligne += 1
        if not all(pile):
            # Inside a class, a function body or an initializer: only the braces count.
            if c == "{":
                pile.append(None)
            elif c == "}":
                pile.pop()
            continue
        if c in "([":
            profondeur_parentheses += 1
        elif c in ")]":
            profondeur_parentheses -= 1
        if c in ";{}" and profondeur_parentheses == 0:
            texte_instruction = "".join(instruction)
            if c in ";{":
                nom = nom_fonction(texte_instruction)
                if nom and (not aides or (c == "{" and "nomme" not in pile)):
                    trouves.append((nom, ligne_debut or ligne))
            if c == "{":
                espace = re.match(r"\s*(?:inline\s+)?namespace\s*(\w*)|\s*extern\s*\"\"\s*$",
                                  texte_instruction)
                pile.append(None if not espace else "nomme" if espace.group(1) else "anonyme")
            elif c == "}":
                if pile:
                    pile.pop()
            instruction, ligne_debut = [], None
            continue
        if ligne_debut is None and not c.isspace():
            ligne_debut = ligne
        instruction.append(c)
    return trouves


def main():
    racine = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    bibliotheque = {}
    for entete in sorted((racine / "src").rglob("*.h")):
        for nom, ligne in fonctions_portee_fichier(entete, aides=False):
            bibliotheque.setdefault(nom, f"{entete.relative_to(racine)}:{ligne}")
    fichiers_tests = sorted((racine / "tests").rglob("*.cpp")) + sorted((racine / "tests").rglob("*.h"))
    conflits = []
    for fichier in fichiers_tests:
        for nom, ligne in fonctions_portee_fichier(fichier, aides=True):
            if nom in bibliotheque:
                conflits.append(f"{fichier.relative_to(racine)}:{ligne}: the helper '{nom}' has the "
                                f"name of the library's function declared at {bibliotheque[nom]}")
    for conflit in conflits:
        print(conflit)
    if not bibliotheque:
        print("no library function found under", racine / "src")
        return 1
    print(f"{len(bibliotheque)} library functions, {len(fichiers_tests)} test files: "
          f"{len(conflits)} helper(s) named as a library function")
    return 1 if conflits else 0


if __name__ == "__main__":
    sys.exit(main())
