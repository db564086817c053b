/*
 * Keeps records in a list of owning pointers, where position p sits in slot p - 1 and
 * m_position_fin tells how many slots are filled. The filled slots come first and hold a record,
 * and the slots after them are null. A vector counts as created while it has at least one slot,
 * and it then also has a mould. Incoming records are cloned by loc_copie before the slots change,
 * and reads go through the loc_ accessors, whose result the header's templates cast to the type
 * asked for. Failed checks end in loc_arreter, which adds the label to the message.
 */
#include "container/zal_vector.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "base/ligne_libre.h"
#include "base/unites.h"
#include "container/zal_utilit.h"

namespace {

// Starting capacity of the copy built by transferer, which does not take over the source's
// capacity: 25 records make it grow from 10 to 20 at the 11th and to 40 at the 21st.
constexpr int loc_taille_par_defaut = 10;

// Sizes below 1 become 1 (0 and -3 both give 1, 10 stays 10), because cree() is read from the
// slots: a vector with none would count as not created.
std::size_t loc_taille_valide(int taille) { return taille < 1 ? 1 : static_cast<std::size_t>(taille); }

}  // namespace

zal_vector::zal_vector(const zal_vector& autre)
    : m_position_fin(autre.m_position_fin),
      m_les_pointeur_element(autre.m_les_pointeur_element.size()),
      m_label(autre.m_label),
      m_polymorphe(autre.m_polymorphe) {
  // The mould is absent in a vector never created or fully released, but it can outlive the slots
  // after desallouer without `opt_tout`, so it is tested by itself and not through cree().
  if (autre.m_type_element) m_type_element = autre.loc_copie(*autre.m_type_element);
  for (int i = 1; i <= m_position_fin; ++i)
    m_les_pointeur_element[i - 1] = autre.loc_copie(autre.loc_element(i));
}

zal_vector::zal_vector(zal_vector&& autre) noexcept
    : m_position_fin(std::exchange(autre.m_position_fin, 0)),
      m_les_pointeur_element(std::move(autre.m_les_pointeur_element)),
      m_label(std::move(autre.m_label)),
      m_type_element(std::move(autre.m_type_element)),
      m_polymorphe(autre.m_polymorphe) {
  // cree() and capacite() look only at the slots, so emptying them here guarantees that the source
  // reads as not created.
  autre.m_les_pointeur_element.clear();
}

// `autre` is already a copy (or the moved-from records): the records held before are
// released only when it goes, after the new ones are in place, so assigning a vector
// from one of its own records' members is safe.
zal_vector& zal_vector::operator=(zal_vector autre) noexcept {
  std::swap(m_position_fin, autre.m_position_fin);
  std::swap(m_les_pointeur_element, autre.m_les_pointeur_element);
  std::swap(m_label, autre.m_label);
  std::swap(m_type_element, autre.m_type_element);
  std::swap(m_polymorphe, autre.m_polymorphe);
  return *this;
}

void zal_vector::creer(std::string label, const zal_vector_element& type_element, int opt_taille,
                       std::optional<bool> opt_polymorphe) {
  if (cree()) loc_arreter("Vector_creer : vecteur deja cree :");
  // Without the argument the flag keeps its value, so a setting made before detruire still holds
  // when the vector is created again.
  if (opt_polymorphe) m_polymorphe = *opt_polymorphe;
  loc_initialiser(std::move(label), loc_copie(type_element), opt_taille);
}

void zal_vector::re_creer(std::string label, const zal_vector_element& type_element, int opt_taille) {
  // The mould is copied before anything is released: it may be one of our own records.
  std::unique_ptr<zal_vector_element> moule = loc_copie(type_element);
  // Forced, so lent records go too, and references obtained from `pointer` no longer refer to
  // anything.
  if (cree()) desallouer(true, true);
  loc_initialiser(std::move(label), std::move(moule), opt_taille);
}

void zal_vector::ajouter(const zal_vector_element& l_element) {
  if (!cree()) creer("N_R", l_element);
  if (!m_polymorphe && !loc_du_type_du_moule(l_element))
    loc_arreter("Vector_Ajouter : element de type incorrect pour :");
  // Cloned before the slots grow or the count moves. `l_element` may be a record of this vector,
  // since growth moves only the pointers.
  std::unique_ptr<zal_vector_element> copie = loc_copie(l_element);
  loc_faire_place();
  m_les_pointeur_element[m_position_fin] = std::move(copie);
  ++m_position_fin;
}

void zal_vector::inserer(int position_element, const zal_vector_element& l_element) {
  loc_controler_placement("Vector_Inserer", position_element, l_element);
  std::unique_ptr<zal_vector_element> copie = loc_copie(l_element);
  loc_faire_place();
  // Taken after loc_faire_place, because a resize invalidates iterators.
  auto debut = m_les_pointeur_element.begin();
  // Works from the end so that no pointer is overwritten before it has moved. With 3 records and
  // position 2, slots 1 and 2 go to 2 and 3, leaving slot 1 null for the copy.
  std::move_backward(debut + (position_element - 1), debut + m_position_fin,
                     debut + (m_position_fin + 1));
  m_les_pointeur_element[position_element - 1] = std::move(copie);
  ++m_position_fin;
}

void zal_vector::remplacer(int position_element, const zal_vector_element& l_element) {
  loc_controler_placement("Vector_Remplacer", position_element, l_element);
  // Only position count + 1 on a full vector gets here, as the placement check has already refused
  // anything further.
  if (static_cast<std::size_t>(position_element) > capacite()) augmenter_taille(position_element);
  std::unique_ptr<zal_vector_element>& place = m_les_pointeur_element[position_element - 1];
  if (place && place->m_element_pointe)
    loc_arreter("Vector_Remplacer : suppression d element pointe dans:");
  // Copied before the old record goes: `l_element` may be that very record.
  place = loc_copie(l_element);
  // The count rises only when the position was count + 1: with 3 records, position 4 gives 4 and
  // position 2 leaves 3.
  m_position_fin = std::max(m_position_fin, position_element);
}

void zal_vector::supprimer(int position_element, int nombre_elements) {
  constexpr std::string_view message = "vector_supprimer : Suppression impossible  dans ";
  // Last position removed, computed in long long because position plus number could exceed an int
  // before the range check below refuses it.
  const long long derniere = static_cast<long long>(position_element) + nombre_elements - 1;
  if (nombre_elements < 1) {
    ecrire_ligne_libre(unite_console, ligne_libre()
                                          << "Vector : Suppression impossible - nombre incorrect pour "
                                          << m_label << " : " << nombre_elements);
    loc_arreter(message);
  }
  if (position_element < 1 || position_element > m_position_fin) {
    ecrire_ligne_libre(unite_console,
                       ligne_libre() << "Vector : Suppression impossible - position  incorrecte pour "
                                     << m_label << " :" << position_element);
    loc_arreter(message);
  }
  if (derniere > m_position_fin) {
    ecrire_ligne_libre(unite_console,
                       ligne_libre()
                           << "Vector : Suppression impossible - position+nombre incorrecte pour "
                           << m_label << " :" << derniere + 1);
    loc_arreter(message);
  }
  // Every removed record is checked before any is released.
  for (int i = position_element; i <= derniere; ++i) {
    if (loc_element(i).m_element_pointe) {
      ecrire_ligne_libre(unite_console, ligne_libre()
                                            << "Vector : Suppression impossible - element pointe "
                                            << m_label << " :" << i);
      loc_arreter(message);
    }
  }
  auto debut = m_les_pointeur_element.begin();
  // The move below overwrites only as many slots as there are records after the range, so the
  // removed ones are released explicitly; when the range ends the vector, nothing is moved at all.
  for (int i = position_element; i <= derniere; ++i) m_les_pointeur_element[i - 1].reset();
  // With 5 records, removing 2 from position 2 gives `derniere` 3: slots 1 and 2 are emptied,
  // slots 3 and 4 move into them, and the count becomes 3. The vacated slots are left null.
  std::move(debut + derniere, debut + m_position_fin, debut + (position_element - 1));
  m_position_fin -= nombre_elements;
}

// The mark travels with the record, not with its position. A record lent at position 2 is at 3
// after an insertion at 1, and must be given back there.
void zal_vector::depointer(int position_element) {
  loc_controler_position(position_element, "Vector_depointer : depointage impossible de ",
                         " size:", "Vector_depointer : depointage impossible dans ");
  zal_vector_element& element = loc_element(position_element);
  if (!element.m_element_pointe) {
    ecrire_ligne_libre(unite_console, ligne_libre() << "Vector_depointer : depointage inutile de "
                                                    << m_label << " position_element:"
                                                    << position_element << " size:" << m_position_fin);
    loc_arreter("Vector_depointer : depointage inutile dans ");
  }
  element.m_element_pointe = false;
}

// Acts on the record that is last now. If one was appended since pointer_dernier, the lent record
// has to be given back by its position.
void zal_vector::depointer_dernier() {
  loc_controler_non_vide("vector_depointer_dernier: depointage impossible de ", " vector vide",
                         "vector_depointer_dernier : depointage dernier impossible dans ");
  zal_vector_element& element = loc_element(m_position_fin);
  if (!element.m_element_pointe) {
    ecrire_ligne_libre(unite_console,
                       ligne_libre() << "Vector_depointer_dernier : depointage inutile de " << m_label);
    loc_arreter("vector_depointer_dernier : depointage dernier inutile dans ");
  }
  element.m_element_pointe = false;
}

void zal_vector::depointer_tous() {
  // The empty message makes loc_arreter call zal_arret_premature once the console line is written.
  // A vector not created has count 0 and stops here as well.
  loc_controler_non_vide("vector_depointer_tous: depointage impossible de ", " vector vide", "");
  for (int i = 1; i <= m_position_fin; ++i) loc_element(i).m_element_pointe = false;
}

void zal_vector::desallouer(bool opt_forcer, bool opt_tout) {
  if (!opt_forcer) {
    for (int i = 1; i <= m_position_fin; ++i) {
      if (loc_element(i).m_element_pointe)
        loc_arreter("vector_Desallouer : un element est pointe dans :");
    }
  }
  // Dropping the slots, and not just the records, is what turns cree() false.
  m_les_pointeur_element = loc_emplacements();
  if (opt_tout) m_type_element.reset();
  m_position_fin = 0;
}

void zal_vector::vider(int opt_taille, bool opt_forcer) {
  if (!cree()) loc_arreter("Vector_vider : vecteur non alloue :");
  // The mould must survive, since inserer and ajouter compare types with it. The slots are gone
  // after this call, and the resize below makes the vector created again.
  desallouer(opt_forcer, false);
  m_les_pointeur_element.resize(loc_taille_valide(opt_taille));
}

void zal_vector::transferer(const zal_vector& vector_source) {
  if (&vector_source == this) return;
  // The copy is built whole before the records held now are released, since the
  // source may belong to one of them.
  zal_vector copie;
  copie.m_label = vector_source.m_label;
  // The assignment at the end swaps the flag too, so the copy must carry this vector's own for it
  // to stay unchanged.
  copie.m_polymorphe = m_polymorphe;
  if (vector_source.cree()) {
    copie.loc_initialiser(vector_source.m_label, copie.loc_copie(*vector_source.m_type_element),
                          loc_taille_par_defaut);
    // ajouter applies this vector's flag, so a source of mixed types stops the run when this
    // vector is not polymorphic.
    for (int i = 1; i <= vector_source.m_position_fin; ++i) copie.ajouter(vector_source.loc_element(i));
  }
  *this = std::move(copie);
}

// Grows to the larger of the size asked and twice the capacity: slots move, records do not.
void zal_vector::augmenter_taille(std::size_t taille_demandee) {
  // A full vector of 10 asked for 11 goes to 20, which keeps repeated appends from resizing each
  // time. The added slots are null.
  const std::size_t nouvelle_taille = std::max(taille_demandee, 2 * capacite());
  if (nouvelle_taille > capacite()) m_les_pointeur_element.resize(nouvelle_taille);
}

void zal_vector::loc_initialiser(std::string label, std::unique_ptr<zal_vector_element> moule,
                                 int taille) {
  // Replacing the slots releases any record still held, so callers clone the mould first.
  m_les_pointeur_element = loc_emplacements(loc_taille_valide(taille));
  m_position_fin = 0;
  m_label = std::move(label);
  m_type_element = std::move(moule);
}

// Room for one more record: grows when the slots are full.
void zal_vector::loc_faire_place() {
  if (static_cast<std::size_t>(m_position_fin) == capacite()) augmenter_taille(m_position_fin + 1);
}

// Stops the run, naming `routine`, unless the vector is created, `l_element` has the
// mould's type and the position is 1 to count + 1.
void zal_vector::loc_controler_placement(std::string_view routine, int position_element,
                                         const zal_vector_element& l_element) const {
  const std::string nom(routine);
  // Must come first: the type comparison dereferences the mould, which is certain to exist only in
  // a created vector.
  if (!cree()) loc_arreter(nom + " : aucun element present dans :");
  if (!loc_du_type_du_moule(l_element)) loc_type_demande_incorrect(routine);
  // The 1LL makes the sum a long long, so count + 1 cannot overflow.
  if (position_element < 1 || position_element > m_position_fin + 1LL)
    loc_arreter(nom + " : position  incorrecte dans:");
}

bool zal_vector::loc_du_type_du_moule(const zal_vector_element& element) const {
  const zal_vector_element& moule = *m_type_element;
  // Compares exact dynamic types, so a record of a class derived from the mould's class does not
  // match.
  return typeid(element) == typeid(moule);
}

// A record class that forgot its own clone() would be copied as its base: refused.
std::unique_ptr<zal_vector_element> zal_vector::loc_copie(const zal_vector_element& element) const {
  std::unique_ptr<zal_vector_element> copie = element.clone();
  // A null clone is refused before the type comparison, which dereferences it.
  if (!copie) loc_arreter("Vector_clone : copie de type incorrect dans :");
  const zal_vector_element& copiee = *copie;
  if (typeid(copiee) != typeid(element)) loc_arreter("Vector_clone : copie de type incorrect dans :");
  return copie;
}

const zal_vector_element& zal_vector::loc_copier_position(int position_element) const {
  loc_controler_position(position_element, "Vector_copier : lecture impossible de ",
                         " taille :", "Vector_copier : copie impossible dans ");
  return loc_element(position_element);
}

const zal_vector_element& zal_vector::loc_copier_dernier() const {
  loc_controler_non_vide("vector_copier_dernier : lecture impossible de ", " : vecteur vide",
                         "vector_copier_dernier : copie impossible dans ");
  return loc_element(m_position_fin);
}

// Sets no mark, so nothing prevents the record from being removed or replaced while the caller
// still holds the reference.
const zal_vector_element& zal_vector::loc_consulter(int position_element) const {
  loc_controler_position(position_element, "Vector_consulter : lecture impossible de ",
                         " taille :", "Vector_consulter : lecture impossible dans ");
  return loc_element(position_element);
}

zal_vector_element& zal_vector::loc_pointer(int position_element) {
  loc_controler_position(position_element, "Vector_pointer : pointage impossible de ",
                         " size:", "Vector_pointer : pointage impossible dans ");
  zal_vector_element& element = loc_element(position_element);
  // The mark is a flag and not a counter: lending the same record twice is accepted, and a single
  // depointer clears it.
  element.m_element_pointe = true;
  return element;
}

zal_vector_element& zal_vector::loc_pointer_dernier() {
  loc_controler_non_vide("vector_pointer_dernier: pointage impossible de ", " vector vide",
                         "Vector_pointer_dernier : pointage dernier impossible dans ");
  zal_vector_element& element = loc_element(m_position_fin);
  element.m_element_pointe = true;
  return element;
}

// Stops the run, after the line `debut` label " position_element:" position `mot_taille`
// count, when the position is outside 1 to count.
void zal_vector::loc_controler_position(int position_element, std::string_view debut,
                                        std::string_view mot_taille, std::string_view message) const {
  if (position_element >= 1 && position_element <= m_position_fin) return;
  ecrire_ligne_libre(unite_console, ligne_libre() << debut << m_label << " position_element:"
                                                  << position_element << mot_taille << m_position_fin);
  loc_arreter(message);
}

// Stops the run, after the line `debut` label `fin`, when the vector is empty.
void zal_vector::loc_controler_non_vide(std::string_view debut, std::string_view fin,
                                        std::string_view message) const {
  if (m_position_fin > 0) return;
  ecrire_ligne_libre(unite_console, ligne_libre() << debut << m_label << fin);
  loc_arreter(message);
}

// The stop message is `message` followed by the label; an empty message leaves only the
// common stop line.
void zal_vector::loc_arreter(std::string_view message) const {
  if (message.empty()) zal_arret_premature();
  // The label is joined without a separator, which is why the messages end with a space or a
  // colon.
  zal_arreter(std::string(message) + m_label);
}

// Shared by the placement check and the header's loc_typer, so a wrong type reads the same on
// storing and on reading.
void zal_vector::loc_type_demande_incorrect(std::string_view routine) const {
  loc_arreter(std::string(routine) + " : element de type incorrect pour :");
}
