#pragma once
// The generic vector that holds the program's records.
//
// A zal_vector is a growable sequence of records, numbered from 1, that owns a deep copy
// of every record given to it. A caller either receives a fresh copy of a stored record
// (`copier`, which it then owns), reads one in place (`consulter`), or borrows one in
// place (`pointer`), which marks it lent until it is given back (`depointer`): a lent
// record cannot be removed, replaced or released by accident. A reference to a stored
// record stays valid while the vector grows, because the vector moves only the pointers
// to its records, never the records.
//
// Every misuse (a position outside the vector, a record of the wrong type, a lent record
// about to be released, an operation on a vector in the wrong state) writes one or two
// lines naming the vector by its label on standard output and ends the run through
// zal_arreter (exit status 1).
//
// Declaring and storing a record type:
//
//   struct vok_point : zal_element<vok_point> {   // zal_element supplies clone()
//     double m_y = 0.0;
//     double m_z = 0.0;
//   };
//   zal_vector les_points;                        // not created yet: nombre() is 0
//   les_points.creer("Points", vok_point{});      // the mould: only its type counts
//   vok_point p;
//   p.m_y = 1.5;
//   les_points.ajouter(p);                        // stores a copy
//   double y = les_points.consulter<vok_point>(1).m_y;
//
// A family of records derives its abstract base from zal_vector_element and each
// concrete record from zal_element<record, base>:
//
//   struct vok_zone : zal_vector_element { ... };
//   struct vok_contour : zal_element<vok_contour, vok_zone> { ... };

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Base of every record kept in a zal_vector.
class zal_vector_element {
 public:
  virtual ~zal_vector_element() = default;

  /// A new deep copy of this record, of its own dynamic type, lent mark included.
  virtual std::unique_ptr<zal_vector_element> clone() const = 0;

  /// True while the stored record is lent out by `pointer` or `pointer_dernier`.
  bool m_element_pointe = false;

 protected:
  zal_vector_element() = default;
  zal_vector_element(const zal_vector_element&) = default;
  zal_vector_element& operator=(const zal_vector_element&) = default;
};

/// Gives the record class T, derived from Base, the clone() that copies it whole
/// through T's copy constructor.
template <class T, class Base = zal_vector_element>
class zal_element : public Base {
 public:
  using Base::Base;

  std::unique_ptr<zal_vector_element> clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
};

/// A growable 1-based sequence of records that owns a deep copy of each.
class zal_vector {
 public:
  /// A vector not created: no slots, count 0, empty label, no mould, not polymorphic.
  zal_vector() = default;
  /// A deep copy: same label, count, capacity and polymorphic flag, copies of the
  /// mould and of every record (lent marks included).
  zal_vector(const zal_vector& autre);
  /// Takes over the records of `autre`, which is left not created.
  zal_vector(zal_vector&& autre) noexcept;
  /// Becomes a deep copy of `autre` (or takes over its records when moved from).
  zal_vector& operator=(zal_vector autre) noexcept;
  ~zal_vector() = default;

  /// Creates the vector with `label`, a copy of `type_element` as mould and room for
  /// `opt_taille` records (at least 1); `opt_polymorphe`, when given, sets whether
  /// `ajouter` accepts records of other types. Stops the run when already created.
  void creer(std::string label, const zal_vector_element& type_element, int opt_taille = 10,
             std::optional<bool> opt_polymorphe = std::nullopt);

  /// Releases everything held, lent or not, and creates the vector again (capacity
  /// `opt_taille`, at least 1); the polymorphic flag does not change.
  void re_creer(std::string label, const zal_vector_element& type_element, int opt_taille = 10);

  /// Appends a copy of `l_element`, creating the vector (label "N_R", mould of the
  /// record's type) when it is not created. Stops the run when the record's type
  /// differs from the mould's and the vector is not polymorphic.
  void ajouter(const zal_vector_element& l_element);

  /// Inserts a copy of `l_element` at `position_element` (1 to count + 1), moving the
  /// following records up by one. Stops the run when the vector is not created, the
  /// type differs from the mould's (polymorphic or not) or the position is outside.
  void inserer(int position_element, const zal_vector_element& l_element);

  /// Puts a copy of `l_element` at `position_element` (1 to count + 1; count + 1
  /// appends), releasing the record that was there. Stops the run as `inserer` does,
  /// and when the replaced record is lent.
  void remplacer(int position_element, const zal_vector_element& l_element);

  /// Removes `nombre_elements` records from `position_element` on and closes the gap.
  /// Stops the run when the count is below 1, the range leaves 1 to count, or one of
  /// the removed records is lent.
  void supprimer(int position_element, int nombre_elements);

  /// A new copy, owned by the caller, of the record at `position_element`. Stops the run
  /// when the position is outside 1 to count or the record is not a T.
  template <class T = zal_vector_element>
  std::unique_ptr<T> copier(int position_element) const;

  /// A new copy, owned by the caller, of the last record. Stops the run when the vector
  /// is empty or the record is not a T.
  template <class T = zal_vector_element>
  std::unique_ptr<T> copier_dernier() const;

  /// The record at `position_element`, read in place without lending it. Stops the run
  /// when the position is outside 1 to count or the record is not a T.
  template <class T = zal_vector_element>
  const T& consulter(int position_element) const;

  /// Lends the record at `position_element` (sets its mark) and returns it in place;
  /// the vector still owns it. Stops the run when the position is outside 1 to count
  /// or the record is not a T.
  template <class T = zal_vector_element>
  T& pointer(int position_element);

  /// Lends the last record and returns it in place. Stops the run when the vector is
  /// empty or the record is not a T.
  template <class T = zal_vector_element>
  T& pointer_dernier();

  /// Gives back the lent record at `position_element`. Stops the run when the position
  /// is outside 1 to count or the record is not lent.
  void depointer(int position_element);

  /// Gives back the lent last record. Stops the run when the vector is empty or the
  /// record is not lent.
  void depointer_dernier();

  /// Clears the mark of every record. Stops the run when the vector is empty.
  void depointer_tous();

  /// The count of records (0 for a vector not created).
  int nombre() const { return m_position_fin; }

  /// Releases every record and the slots (the mould too with `opt_tout`); the vector
  /// is then not created. Unless `opt_forcer`, stops the run before releasing anything
  /// when a record is lent.
  void desallouer(bool opt_forcer = false, bool opt_tout = false);

  /// Releases every record, the slots and the mould, lent or not.
  void detruire() { desallouer(true, true); }

  /// Releases every record and leaves empty slots for `opt_taille` records (at least
  /// 1); label and mould stay. Stops the run when the vector is not created, or
  /// (unless `opt_forcer`) when a record is lent.
  void vider(int opt_taille = 10, bool opt_forcer = false);

  /// Makes the vector a copy of `vector_source`: its label, its mould and copies of its
  /// records; the polymorphic flag does not change. Nothing happens when the source is
  /// the vector itself; a source not created leaves the vector not created.
  void transferer(const zal_vector& vector_source);

  /// The number of slots (0 when not created).
  std::size_t capacite() const { return m_les_pointeur_element.size(); }

  /// True once created (the vector has slots).
  bool cree() const { return !m_les_pointeur_element.empty(); }

  /// The vector's name in messages.
  const std::string& label() const { return m_label; }

  /// True when `ajouter` accepts records of any type.
  bool polymorphe() const { return m_polymorphe; }

 private:
  using loc_emplacements = std::vector<std::unique_ptr<zal_vector_element>>;

  int m_position_fin = 0;
  loc_emplacements m_les_pointeur_element;
  std::string m_label;
  std::unique_ptr<zal_vector_element> m_type_element;
  bool m_polymorphe = false;

  void augmenter_taille(std::size_t taille_demandee);
  void loc_initialiser(std::string label, std::unique_ptr<zal_vector_element> moule, int taille);
  void loc_faire_place();
  void loc_controler_placement(std::string_view routine, int position_element,
                               const zal_vector_element& l_element) const;
  bool loc_du_type_du_moule(const zal_vector_element& element) const;
  std::unique_ptr<zal_vector_element> loc_copie(const zal_vector_element& element) const;
  zal_vector_element& loc_element(int position_element) {
    return *m_les_pointeur_element[position_element - 1];
  }
  const zal_vector_element& loc_element(int position_element) const {
    return *m_les_pointeur_element[position_element - 1];
  }
  const zal_vector_element& loc_copier_position(int position_element) const;
  const zal_vector_element& loc_copier_dernier() const;
  const zal_vector_element& loc_consulter(int position_element) const;
  zal_vector_element& loc_pointer(int position_element);
  zal_vector_element& loc_pointer_dernier();
  void loc_controler_position(int position_element, std::string_view debut, std::string_view mot_taille,
                              std::string_view message) const;
  void loc_controler_non_vide(std::string_view debut, std::string_view fin,
                              std::string_view message) const;
  [[noreturn]] void loc_arreter(std::string_view message) const;
  [[noreturn]] void loc_type_demande_incorrect(std::string_view routine) const;

  /// `element` as a T (T may be const); stops the run naming `routine` when it is not one.
  template <class T, class E>
  T& loc_typer(E& element, std::string_view routine) const {
    if (T* typed = dynamic_cast<T*>(&element)) return *typed;
    loc_type_demande_incorrect(routine);
  }
  template <class T>
  std::unique_ptr<T> loc_copie_typee(const zal_vector_element& element, std::string_view routine) const {
    std::unique_ptr<zal_vector_element> copie = loc_copie(element);
    T& typed = loc_typer<T>(*copie, routine);
    copie.release();
    return std::unique_ptr<T>(&typed);
  }
};

template <class T>
std::unique_ptr<T> zal_vector::copier(int position_element) const {
  return loc_copie_typee<T>(loc_copier_position(position_element), "Vector_copier");
}

template <class T>
std::unique_ptr<T> zal_vector::copier_dernier() const {
  return loc_copie_typee<T>(loc_copier_dernier(), "vector_copier_dernier");
}

template <class T>
const T& zal_vector::consulter(int position_element) const {
  return loc_typer<const T>(loc_consulter(position_element), "Vector_consulter");
}

template <class T>
T& zal_vector::pointer(int position_element) {
  return loc_typer<T>(loc_pointer(position_element), "Vector_pointer");
}

template <class T>
T& zal_vector::pointer_dernier() {
  return loc_typer<T>(loc_pointer_dernier(), "Vector_pointer_dernier");
}
