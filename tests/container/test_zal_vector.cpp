/*
 * Exercises zal_vector, a container that owns copies of records, counts positions from 1, and
 * checks record types against a mould record given at creation. The tests build vectors with
 * suite() and read them back with valeurs(), so one comparison covers both order and content. Each
 * test runs between a SetUp that notes how many compteur objects are alive and a TearDown that
 * expects the same number. Misuses are passed as lambdas to sortie_de_l_arret, whose result is
 * compared with the exact message lines followed by ligne_arret. Most cases depend on two pieces
 * of vector state: the mould, and the lent mark m_element_pointe that pointer sets and depointer
 * clears.
 */
#include "container/zal_vector.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console_test.h"

namespace {

// Counts the live records of the tests, so that a leak or a double release shows as a
// wrong count (AddressSanitizer reports the rest).
struct compteur {
  // Shared by all instances. Tests compare differences against a saved value, so the absolute
  // number has no meaning by itself.
  static inline int vivants = 0;
  compteur() { ++vivants; }
  // A copy is one more live object. Declaring this constructor also suppresses the implicit move
  // constructor, so a move counts like a copy and its source is still counted until it is
  // destroyed.
  compteur(const compteur&) { ++vivants; }
  // Assignment creates and destroys nothing, so it must leave the count alone.
  compteur& operator=(const compteur&) = default;
  ~compteur() { --vivants; }
};

// The embedded compteur makes each rec_a, including the rec_a part of a derived record, count as
// one live object. The default argument lets rec_a() serve as a mould.
struct rec_a : zal_element<rec_a> {
  explicit rec_a(int valeur = 0) : m_valeur(valeur) {}
  int m_valeur;
  compteur m_compteur;
};

// Carries no compteur, so rec_b records do not show in the live count. It serves as the record of
// an unrelated type.
struct rec_b : zal_element<rec_b> {
  int m_valeur = 0;
};

// A record class derived from another record class is a type of its own.
struct rec_a_fils : zal_element<rec_a_fils, rec_a> {
  using zal_element::zal_element;
};

// A record class that forgot its clone(): copying it would slice it to rec_a.
struct rec_sans_clone : rec_a {};

// A record that holds a vector of its own.
struct rec_avec_vector : zal_element<rec_avec_vector> {
  // Copying the record copies this vector too, so the record's independence rests on the copy
  // constructor of zal_vector.
  zal_vector m_points;
};

// The expected messages put 11 blanks before a one-digit number, which makes a field of 12
// characters.
std::string blancs(int n) { return std::string(n, ' '); }

// Records with the values 1 to n, in a vector labelled LBL.
zal_vector suite(int n, std::optional<bool> polymorphe = std::nullopt) {
  zal_vector v;
  // The mould is stored as a record of its own, so suite(n) leaves n + 1 rec_a alive: suite(3)
  // accounts for 4.
  v.creer("LBL", rec_a(), 10, polymorphe);
  // The temporary dies at the end of the statement; the vector keeps its own copy.
  for (int i = 1; i <= n; ++i) v.ajouter(rec_a(i));
  return v;
}

// Every record must be readable as a rec_a, otherwise consulter stops with a type message. The
// values are copied out, so the result stays usable after the vector changes.
std::vector<int> valeurs(const zal_vector& v) {
  std::vector<int> resultat;
  for (int i = 1; i <= v.nombre(); ++i) resultat.push_back(v.consulter<rec_a>(i).m_valeur);
  return resultat;
}

class zal_vector_test : public console_test {
 protected:
  // The baseline is taken before the test body creates any record. Comparing with it rather than
  // with zero keeps a leak in one test from failing the later ones.
  void SetUp() override {
    console_test::SetUp();
    vivants_avant = compteur::vivants;
  }
  void TearDown() override {
    // The locals of the test body are already destroyed here, so any difference comes from records
    // the vectors failed to release or released twice. EXPECT, unlike ASSERT, lets the base class
    // TearDown still run.
    EXPECT_EQ(compteur::vivants, vivants_avant) << "records leaked or released twice";
    console_test::TearDown();
  }
  int vivants_avant = 0;
};

// Without a size the capacity starts at 10, and a size of zero or less starts at 1. Each append to
// a full vector doubles it: size -5 with 5 records goes 1, 2, 4, 8, and size 3 with 4 records goes
// from 3 to 6.
TEST_F(zal_vector_test, capacity_doubles_when_full) {
  struct cas {
    std::optional<int> taille;
    int ajouts;
    std::size_t capacite;
  };
  const cas table[] = {
      {std::nullopt, 1, 10},
      {std::nullopt, 10, 10},
      {std::nullopt, 11, 20},
      {std::nullopt, 20, 20},
      {std::nullopt, 21, 40},
      {std::nullopt, 41, 80},
      {0, 1, 1},
      {0, 2, 2},
      {0, 3, 4},
      {-5, 1, 1},
      {-5, 5, 8},
      {3, 4, 6},
  };
  for (const cas& c : table) {
    zal_vector v;
    // An omitted size and an explicit 0 are different cases: the first gives 10, the second gives
    // 1.
    if (c.taille) {
      v.creer("LBL", rec_a(), *c.taille);
    } else {
      v.creer("LBL", rec_a());
    }
    for (int i = 1; i <= c.ajouts; ++i) v.ajouter(rec_a(i));
    EXPECT_EQ(v.capacite(), c.capacite) << c.ajouts << " records";
    EXPECT_EQ(v.nombre(), c.ajouts);
  }
}

// Position count + 1 is legal for both calls and means append. With 10 records in 10 slots,
// position 11 therefore triggers the same doubling to 20.
TEST_F(zal_vector_test, insert_and_replace_at_the_end_grow_as_append) {
  zal_vector v = suite(10);
  v.inserer(11, rec_a(11));
  EXPECT_EQ(v.capacite(), 20u);
  zal_vector w = suite(10);
  w.remplacer(11, rec_a(11));
  EXPECT_EQ(w.capacite(), 20u);
  EXPECT_EQ(valeurs(w), valeurs(v));
}

TEST_F(zal_vector_test, never_created_vector) {
  zal_vector v;
  EXPECT_EQ(v.nombre(), 0);
  EXPECT_EQ(v.capacite(), 0u);
  EXPECT_FALSE(v.cree());
  EXPECT_EQ(v.label(), "");
}

// Appending to a vector that was never created creates it with the label N_R and the default
// capacity, and the first record fixes the accepted type. That is why the rec_b that follows is
// refused.
TEST_F(zal_vector_test, first_append_creates_the_vector) {
  zal_vector v;
  v.ajouter(rec_a(1));
  EXPECT_EQ(v.label(), "N_R");
  EXPECT_EQ(v.capacite(), 10u);
  EXPECT_FALSE(v.polymorphe());
  EXPECT_EQ(sortie_de_l_arret([&] { v.ajouter(rec_b()); }),
            " Vector_Ajouter : element de type incorrect pour :N_R\n" + ligne_arret);
}

// The append check wants the exact type of the mould: deriving from rec_a is not enough, although
// such a record can be read as a rec_a.
TEST_F(zal_vector_test, a_derived_record_class_is_another_type) {
  zal_vector v = suite(1);
  EXPECT_EQ(sortie_de_l_arret([&] { v.ajouter(rec_a_fils(2)); }),
            " Vector_Ajouter : element de type incorrect pour :LBL\n" + ligne_arret);
}

// Polymorphism relaxes the type check of ajouter alone. Position 1 is valid in both refused calls,
// so it is the comparison with the rec_a mould that stops them.
TEST_F(zal_vector_test, polymorphic_vector_accepts_any_record_on_append_only) {
  zal_vector v = suite(1, true);
  v.ajouter(rec_b());
  v.ajouter(rec_a_fils(3));
  EXPECT_EQ(v.nombre(), 3);
  EXPECT_EQ(v.consulter<rec_a>(3).m_valeur, 3);  // a rec_a_fils is read as a rec_a
  EXPECT_EQ(sortie_de_l_arret([&] { v.inserer(1, rec_b()); }),
            " Vector_Inserer : element de type incorrect pour :LBL\n" + ligne_arret);
  EXPECT_EQ(sortie_de_l_arret([&] { v.remplacer(1, rec_b()); }),
            " Vector_Remplacer : element de type incorrect pour :LBL\n" + ligne_arret);
}

// The new record takes the given position and the one that held it moves up by one. The last
// insertion, at 6 with 5 records, is the count + 1 case and shifts nothing.
TEST_F(zal_vector_test, insert_shifts_the_following_records) {
  zal_vector v = suite(3);
  v.inserer(1, rec_a(10));
  EXPECT_EQ(valeurs(v), (std::vector<int>{10, 1, 2, 3}));
  v.inserer(3, rec_a(20));
  EXPECT_EQ(valeurs(v), (std::vector<int>{10, 1, 20, 2, 3}));
  v.inserer(6, rec_a(30));
  EXPECT_EQ(valeurs(v), (std::vector<int>{10, 1, 20, 2, 3, 30}));
}

// Replacing takes in one copy and releases one record, so the live count is unchanged once the
// temporary is gone. Position 4 of 3 appends instead.
TEST_F(zal_vector_test, replace_releases_the_old_record) {
  zal_vector v = suite(3);
  const int vivants = compteur::vivants;
  v.remplacer(2, rec_a(20));
  EXPECT_EQ(compteur::vivants, vivants);
  EXPECT_EQ(valeurs(v), (std::vector<int>{1, 20, 3}));
  v.remplacer(4, rec_a(40));
  EXPECT_EQ(valeurs(v), (std::vector<int>{1, 20, 3, 40}));
}

// The argument refers to a record held by the vector itself. The copy must be made before the old
// record is released, or it would read freed memory; re_creer has the same constraint because it
// releases the record it receives as the new mould.
TEST_F(zal_vector_test, a_record_can_be_replaced_by_a_copy_of_itself) {
  zal_vector v = suite(2);
  v.remplacer(1, v.consulter(1));
  v.remplacer(2, v.consulter(1));
  v.re_creer("LBL2", v.consulter(2));
  EXPECT_EQ(v.label(), "LBL2");
  EXPECT_EQ(v.nombre(), 0);
}

// Removes nombre records from position on and moves the rest down: from 1 to 6, removing 2 at
// position 3 leaves 1, 2, 5, 6. The range may reach the last record, and may empty the vector.
TEST_F(zal_vector_test, remove_closes_the_gap) {
  struct cas {
    int position, nombre;
    std::vector<int> reste;
  };
  const cas table[] = {
      {3, 2, {1, 2, 5, 6}},
      {5, 2, {1, 2, 3, 4}},
      {1, 6, {}},
      {1, 1, {2, 3, 4, 5, 6}},
  };
  for (const cas& c : table) {
    zal_vector v = suite(6);
    const int vivants = compteur::vivants;
    v.supprimer(c.position, c.nombre);
    EXPECT_EQ(valeurs(v), c.reste);
    EXPECT_EQ(compteur::vivants, vivants - c.nombre);
    // Removal does not shrink the storage.
    EXPECT_EQ(v.capacite(), 10u);
    v.ajouter(rec_a(7));  // the vacated slots are free again
    EXPECT_EQ(v.consulter<rec_a>(v.nombre()).m_valeur, 7);
  }
}

// pointer gives access to the stored record itself, not to a copy, and sets its lent mark;
// consulter reads without setting it. The mark is a flag and not a counter, so one depointer ends
// two loans.
TEST_F(zal_vector_test, lending_marks_the_stored_record) {
  zal_vector v = suite(3);
  rec_a& lent = v.pointer<rec_a>(2);
  lent.m_valeur = 22;
  EXPECT_TRUE(v.consulter(2).m_element_pointe);
  EXPECT_EQ(v.consulter<rec_a>(2).m_valeur, 22);
  EXPECT_EQ(&v.pointer<rec_a>(2), &lent);  // lending twice is allowed
  v.depointer(2);
  EXPECT_FALSE(v.consulter(2).m_element_pointe);

  v.pointer_dernier();
  EXPECT_TRUE(v.consulter(3).m_element_pointe);
  v.depointer_dernier();
  EXPECT_FALSE(v.consulter(3).m_element_pointe);

  // Record 2 is not lent here: depointer_tous accepts unlent records, whereas depointer stops on
  // them.
  v.pointer(1);
  v.pointer(3);
  v.depointer_tous();
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(v.consulter(i).m_element_pointe);
}

// The mark is part of the record and travels with its copies, whether made by copier or by
// ajouter. The vector also goes out of scope with lent records in it, so its destruction must not
// apply the check made by desallouer.
TEST_F(zal_vector_test, copies_of_a_lent_record_are_marked_lent) {
  zal_vector v = suite(2);
  v.pointer(1);
  std::unique_ptr<rec_a> copie = v.copier<rec_a>(1);
  EXPECT_TRUE(copie->m_element_pointe);
  EXPECT_EQ(copie->m_valeur, 1);
  copie->m_valeur = 99;
  EXPECT_EQ(v.consulter<rec_a>(1).m_valeur, 1);  // the copy is the caller's own

  // The argument is evaluated first, so record 2 is already marked when it is copied into position
  // 3.
  v.ajouter(v.pointer(2));
  EXPECT_TRUE(v.consulter(3).m_element_pointe);
  EXPECT_EQ(v.copier_dernier<rec_a>()->m_valeur, 2);
}

// Two loans followed by one return leave the mark cleared, so the second return is the useless
// one.
TEST_F(zal_vector_test, second_giving_back_stops) {
  zal_vector v = suite(3);
  v.pointer(2);
  v.pointer(2);
  v.depointer(2);
  EXPECT_EQ(sortie_de_l_arret([&] { v.depointer(2); }),
            " Vector_depointer : depointage inutile de LBL position_element:" + blancs(11) + "2  size:" +
                blancs(11) + "3\n Vector_depointer : depointage inutile dans LBL\n" + ligne_arret);
}

// Both calls look for a lent record before releasing anything, so the contents are intact after
// the stop. vider reports under the name of desallouer because it goes through the same check.
TEST_F(zal_vector_test, release_with_a_lent_record_stops_before_releasing) {
  zal_vector v = suite(3);
  v.pointer(3);
  const int vivants = compteur::vivants;
  EXPECT_EQ(sortie_de_l_arret([&] { v.desallouer(); }),
            " vector_Desallouer : un element est pointe dans :LBL\n" + ligne_arret);
  EXPECT_EQ(sortie_de_l_arret([&] { v.vider(); }),
            " vector_Desallouer : un element est pointe dans :LBL\n" + ligne_arret);
  EXPECT_EQ(compteur::vivants, vivants);
  EXPECT_EQ(v.nombre(), 3);

  // detruire ignores the lent mark and releases the mould too, yet the label remains.
  v.detruire();
  EXPECT_EQ(compteur::vivants, vivants - 4);  // the three records and the mould
  EXPECT_FALSE(v.cree());
  EXPECT_EQ(v.nombre(), 0);
  EXPECT_EQ(v.label(), "LBL");
}

// After desallouer the vector counts as not created, so creer is allowed again; on a created
// vector it would stop.
TEST_F(zal_vector_test, release_keeps_the_mould_unless_asked) {
  zal_vector v = suite(2);
  v.desallouer();
  EXPECT_FALSE(v.cree());
  v.creer("LBL2", rec_b());  // a new creation takes a new mould
  v.ajouter(rec_b());
  EXPECT_EQ(v.nombre(), 1);

  zal_vector w = suite(2);
  w.pointer(1);
  // With true the release goes through although record 1 is lent.
  w.desallouer(true);
  EXPECT_EQ(w.nombre(), 0);
}

// The capacity after vider comes from its argument, not from the old storage: 12 records had grown
// it to 20, and it returns to 10 by default. Zero or less gives 1, as in creer. The refused rec_b
// shows that the mould is still rec_a.
TEST_F(zal_vector_test, emptying_keeps_label_and_mould) {
  struct cas {
    std::optional<int> taille;
    std::size_t capacite;
  };
  const cas table[] = {{std::nullopt, 10}, {25, 25}, {0, 1}, {-3, 1}};
  for (const cas& c : table) {
    zal_vector v = suite(12);
    if (c.taille) {
      v.vider(*c.taille);
    } else {
      v.vider();
    }
    EXPECT_EQ(v.nombre(), 0);
    EXPECT_EQ(v.capacite(), c.capacite);
    EXPECT_EQ(v.label(), "LBL");
    EXPECT_EQ(sortie_de_l_arret([&] { v.ajouter(rec_b()); }),
              " Vector_Ajouter : element de type incorrect pour :LBL\n" + ligne_arret);
  }
  zal_vector w = suite(2);
  w.pointer(2);
  // The second argument allows emptying while a record is lent.
  w.vider(10, true);
  EXPECT_EQ(w.nombre(), 0);
}

// re_creer replaces label, mould and capacity, and does not stop on the lent record as vider
// would. The polymorphic setting survives, which is why a rec_a can still be appended although the
// mould is now a rec_b.
TEST_F(zal_vector_test, recreation_releases_lent_records_and_keeps_polymorphism) {
  zal_vector v = suite(3, true);
  v.pointer(1);
  v.re_creer("NOUVEAU", rec_b(), 4);
  EXPECT_EQ(v.nombre(), 0);
  EXPECT_EQ(v.capacite(), 4u);
  EXPECT_EQ(v.label(), "NOUVEAU");
  EXPECT_TRUE(v.polymorphe());
  v.ajouter(rec_a(1));

  // On a vector that was never created, re_creer amounts to a first creation with the default
  // capacity.
  zal_vector jamais;
  jamais.re_creer("J", rec_a());
  EXPECT_EQ(jamais.capacite(), 10u);
}

// The target takes over the label, the records with their lent marks, and the mould of the source,
// but keeps its own polymorphic setting. Its five rec_b must be gone, since valeurs would stop on
// one of them.
TEST_F(zal_vector_test, transfer_copies_the_source) {
  zal_vector source = suite(3);
  source.pointer(2);
  zal_vector cible;
  cible.creer("CIBLE", rec_b(), 10, true);
  for (int i = 0; i < 5; ++i) cible.ajouter(rec_b());

  cible.transferer(source);
  EXPECT_EQ(cible.label(), "LBL");
  EXPECT_EQ(valeurs(cible), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(cible.consulter(2).m_element_pointe);
  EXPECT_TRUE(cible.polymorphe());
  EXPECT_EQ(cible.capacite(), 10u);

  cible.pointer<rec_a>(1).m_valeur = 100;  // deep copies: the source does not change
  EXPECT_EQ(valeurs(source), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(sortie_de_l_arret([&] { cible.inserer(1, rec_b()); }),  // the source's mould
            " Vector_Inserer : element de type incorrect pour :LBL\n" + ligne_arret);
}

// Source and target are the same object, so releasing the target first would destroy what is to be
// copied.
TEST_F(zal_vector_test, transfer_onto_itself_does_nothing) {
  zal_vector v = suite(3);
  v.transferer(v);
  EXPECT_EQ(valeurs(v), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(v.label(), "LBL");
}

// The emptied target does not fall back on its former label or mould: the next append creates it
// afresh as N_R and accepts a rec_b.
TEST_F(zal_vector_test, transfer_of_a_vector_never_filled_leaves_the_target_not_created) {
  zal_vector source;
  zal_vector cible = suite(3);
  cible.transferer(source);
  EXPECT_FALSE(cible.cree());
  EXPECT_EQ(cible.nombre(), 0);
  cible.ajouter(rec_b());  // created again on first use, with the new record's type
  EXPECT_EQ(cible.label(), "N_R");
}

// The source lives inside record 1 of the target. It must be copied before the target's records
// are released, since releasing them destroys it. Afterwards dehors holds the two rec_a directly.
TEST_F(zal_vector_test, transfer_from_a_vector_held_by_the_target) {
  zal_vector dehors;
  rec_avec_vector r;
  r.m_points = suite(2);
  dehors.ajouter(r);
  dehors.transferer(dehors.consulter<rec_avec_vector>(1).m_points);
  EXPECT_EQ(valeurs(dehors), (std::vector<int>{1, 2}));
}

TEST_F(zal_vector_test, records_holding_vectors_are_copied_deep) {
  zal_vector les_records;
  {
    rec_avec_vector local;
    local.m_points = suite(2);
    les_records.ajouter(local);
    // The stored copy must not see this change, nor the loan that comes with it, nor the
    // destruction on the next line.
    local.m_points.pointer<rec_a>(1).m_valeur = -1;
    local.m_points.detruire();
  }
  const rec_avec_vector& stocke = les_records.consulter<rec_avec_vector>(1);
  EXPECT_EQ(valeurs(stocke.m_points), (std::vector<int>{1, 2}));
  EXPECT_FALSE(stocke.m_points.consulter(1).m_element_pointe);

  // The other direction: changing the caller's copy must leave the stored record as it was.
  std::unique_ptr<rec_avec_vector> copie = les_records.copier<rec_avec_vector>(1);
  copie->m_points.remplacer(1, rec_a(10));
  EXPECT_EQ(valeurs(stocke.m_points), (std::vector<int>{1, 2}));
  EXPECT_EQ(valeurs(copie->m_points), (std::vector<int>{10, 2}));
}

// Copy construction is deep and keeps label and polymorphism, while a move empties its source.
// Assignment replaces existing contents, here including a lent record, and must survive assigning
// a vector to itself.
TEST_F(zal_vector_test, copy_and_move_of_a_vector) {
  zal_vector v = suite(3, true);
  zal_vector copie = v;
  copie.pointer<rec_a>(1).m_valeur = 10;
  EXPECT_EQ(valeurs(v), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(copie.label(), "LBL");
  EXPECT_TRUE(copie.polymorphe());

  zal_vector pris = std::move(copie);
  EXPECT_EQ(valeurs(pris), (std::vector<int>{10, 2, 3}));
  EXPECT_EQ(copie.nombre(), 0);  // NOLINT(bugprone-use-after-move): a moved-from vector is empty
  EXPECT_FALSE(copie.cree());

  pris = v;
  EXPECT_EQ(valeurs(pris), (std::vector<int>{1, 2, 3}));
  const zal_vector& meme = pris;  // a self-assignment, through a second name
  pris = meme;
  EXPECT_EQ(valeurs(pris), (std::vector<int>{1, 2, 3}));
}

// Growing and shifting rearrange slots, not records, so each record keeps its address while it
// stays in the vector. Reaching 1000 records from a capacity of 10 takes seven doublings, to 1280,
// and the insertion then moves the first record to position 2.
TEST_F(zal_vector_test, references_stay_valid_while_the_vector_grows) {
  zal_vector v = suite(1);
  const rec_a& premier = v.consulter<rec_a>(1);
  rec_a& prete = v.pointer<rec_a>(1);
  for (int i = 2; i <= 1000; ++i) v.ajouter(rec_a(i));
  v.inserer(1, rec_a(0));
  EXPECT_EQ(&v.consulter<rec_a>(2), &premier);
  EXPECT_EQ(&prete, &premier);
  EXPECT_EQ(premier.m_valeur, 1);
}

// Every misuse, with the lines it writes before the common stop line.
TEST_F(zal_vector_test, misuses_stop_the_run) {
  const std::string n2 = blancs(11) + "2";
  const std::string n3 = blancs(11) + "3";
  const std::string n0 = blancs(11) + "0";
  struct cas {
    const char* nom;
    int taille;  // records 1 to taille in the vector LBL; -1 for a vector never created
    // Returns void, so the results of calls such as copier or consulter are dropped; just the
    // output matters.
    std::function<void(zal_vector&)> action;
    std::string lignes;
  };
  // The numbers in the messages are the rejected values. Removing 3 records at position 5 of 6
  // reports 5 + 3 = 8, where 7 is the highest sum allowed. In the last row the message still names
  // LBL, not NOUVEAU: the copy of the new mould fails before the label changes.
  const cas table[] = {
      {"creer twice", 0, [](zal_vector& v) { v.creer("AUTRE", rec_a()); },
       " Vector_creer : vecteur deja cree :LBL\n"},
      {"inserer, not created", -1, [](zal_vector& v) { v.inserer(1, rec_a()); },
       " Vector_Inserer : aucun element present dans :\n"},
      {"inserer, wrong type", 1, [](zal_vector& v) { v.inserer(1, rec_b()); },
       " Vector_Inserer : element de type incorrect pour :LBL\n"},
      {"inserer at 0", 2, [](zal_vector& v) { v.inserer(0, rec_a()); },
       " Vector_Inserer : position  incorrecte dans:LBL\n"},
      {"inserer beyond count + 1", 2, [](zal_vector& v) { v.inserer(4, rec_a()); },
       " Vector_Inserer : position  incorrecte dans:LBL\n"},
      {"remplacer, not created", -1, [](zal_vector& v) { v.remplacer(1, rec_a()); },
       " Vector_Remplacer : aucun element present dans :\n"},
      {"remplacer, wrong type", 1, [](zal_vector& v) { v.remplacer(1, rec_b()); },
       " Vector_Remplacer : element de type incorrect pour :LBL\n"},
      {"remplacer at 0", 2, [](zal_vector& v) { v.remplacer(0, rec_a()); },
       " Vector_Remplacer : position  incorrecte dans:LBL\n"},
      {"remplacer beyond count + 1", 2, [](zal_vector& v) { v.remplacer(4, rec_a()); },
       " Vector_Remplacer : position  incorrecte dans:LBL\n"},
      {"remplacer a lent record", 2,
       [](zal_vector& v) {
         v.pointer(2);
         v.remplacer(2, rec_a());
       },
       " Vector_Remplacer : suppression d element pointe dans:LBL\n"},
      {"copier at 3 of 2", 2, [](zal_vector& v) { v.copier(3); },
       " Vector_copier : lecture impossible de LBL position_element:" + n3 + "  taille :" + n2 +
           "\n Vector_copier : copie impossible dans LBL\n"},
      {"copier, not created", -1, [](zal_vector& v) { v.copier(1); },
       " Vector_copier : lecture impossible de  position_element:" + blancs(11) + "1  taille :" + n0 +
           "\n Vector_copier : copie impossible dans \n"},
      {"copier_dernier, empty", 0, [](zal_vector& v) { v.copier_dernier(); },
       " vector_copier_dernier : lecture impossible de LBL : vecteur vide\n"
       " vector_copier_dernier : copie impossible dans LBL\n"},
      {"pointer at 0", 2, [](zal_vector& v) { v.pointer(0); },
       " Vector_pointer : pointage impossible de LBL position_element:" + n0 + "  size:" + n2 +
           "\n Vector_pointer : pointage impossible dans LBL\n"},
      {"pointer_dernier, empty", 0, [](zal_vector& v) { v.pointer_dernier(); },
       " vector_pointer_dernier: pointage impossible de LBL vector vide\n"
       " Vector_pointer_dernier : pointage dernier impossible dans LBL\n"},
      {"depointer at 3 of 2", 2, [](zal_vector& v) { v.depointer(3); },
       " Vector_depointer : depointage impossible de LBL position_element:" + n3 + "  size:" + n2 +
           "\n Vector_depointer : depointage impossible dans LBL\n"},
      {"depointer, not lent", 2, [](zal_vector& v) { v.depointer(2); },
       " Vector_depointer : depointage inutile de LBL position_element:" + n2 + "  size:" + n2 +
           "\n Vector_depointer : depointage inutile dans LBL\n"},
      {"depointer_dernier, empty", 0, [](zal_vector& v) { v.depointer_dernier(); },
       " vector_depointer_dernier: depointage impossible de LBL vector vide\n"
       " vector_depointer_dernier : depointage dernier impossible dans LBL\n"},
      {"depointer_dernier, not lent", 2, [](zal_vector& v) { v.depointer_dernier(); },
       " Vector_depointer_dernier : depointage inutile de LBL\n"
       " vector_depointer_dernier : depointage dernier inutile dans LBL\n"},
      {"depointer_tous, empty", 0, [](zal_vector& v) { v.depointer_tous(); },
       " vector_depointer_tous: depointage impossible de LBL vector vide\n"},
      {"supprimer 0 records", 6, [](zal_vector& v) { v.supprimer(2, 0); },
       " Vector : Suppression impossible - nombre incorrect pour LBL : " + n0 +
           "\n vector_supprimer : Suppression impossible  dans LBL\n"},
      {"supprimer at 0", 6, [](zal_vector& v) { v.supprimer(0, 1); },
       " Vector : Suppression impossible - position  incorrecte pour LBL :" + n0 +
           "\n vector_supprimer : Suppression impossible  dans LBL\n"},
      {"supprimer beyond the count", 6, [](zal_vector& v) { v.supprimer(7, 1); },
       " Vector : Suppression impossible - position  incorrecte pour LBL :" + blancs(11) + "7" +
           "\n vector_supprimer : Suppression impossible  dans LBL\n"},
      {"supprimer past the end", 6, [](zal_vector& v) { v.supprimer(5, 3); },
       " Vector : Suppression impossible - position+nombre incorrecte pour LBL :" + blancs(11) + "8" +
           "\n vector_supprimer : Suppression impossible  dans LBL\n"},
      {"supprimer a lent record", 6,
       [](zal_vector& v) {
         // Record 4 is the second of the range 3 to 4, so the check must cover the whole range and
         // not just its first record; the message gives the position of the lent one.
         v.pointer(4);
         v.supprimer(3, 2);
       },
       " Vector : Suppression impossible - element pointe LBL :" + blancs(11) + "4" +
           "\n vector_supprimer : Suppression impossible  dans LBL\n"},
      {"vider, not created", -1, [](zal_vector& v) { v.vider(); },
       " Vector_vider : vecteur non alloue :\n"},
      {"consulter at 3 of 2", 2, [](zal_vector& v) { v.consulter(3); },
       " Vector_consulter : lecture impossible de LBL position_element:" + n3 + "  taille :" + n2 +
           "\n Vector_consulter : lecture impossible dans LBL\n"},
      {"pointer as another type", 2, [](zal_vector& v) { v.pointer<rec_b>(1); },
       " Vector_pointer : element de type incorrect pour :LBL\n"},
      {"copier as another type", 2, [](zal_vector& v) { v.copier<rec_b>(1); },
       " Vector_copier : element de type incorrect pour :LBL\n"},
      {"consulter as another type", 2, [](zal_vector& v) { v.consulter<rec_b>(2); },
       " Vector_consulter : element de type incorrect pour :LBL\n"},
      {"a record class without its clone", 1,
       [](zal_vector& v) { v.re_creer("NOUVEAU", rec_sans_clone()); },
       " Vector_clone : copie de type incorrect dans :LBL\n"},
  };
  for (const cas& c : table) {
    zal_vector v;
    // Size 0 gives a created but empty vector labelled LBL, while -1 leaves v never created. Each
    // row starts from a new vector, so a stopped call cannot affect the next row.
    if (c.taille >= 0) v = suite(c.taille);
    EXPECT_EQ(sortie_de_l_arret([&] { c.action(v); }), c.lignes + ligne_arret) << c.nom;
  }
}

}  // namespace
