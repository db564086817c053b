#pragma once
// The base of the section tree: a section and every kind of zone are generalised zones.
//
// The base holds the name, title, shape, symmetry, flags and kernel numbers of a section
// or zone, and the three running counters that number kernel zones and points (only
// meaningful on the section). No kind overrides these accessors; each kind gives its
// keyword.

#include <string>
#include <string_view>

#include "base/chaines.h"
#include "container/zal_vector.h"
#include "domain/vok_grille_points.h"
#include "driver/vok_utilit.h"

/// A section or a zone.
class vok_zone_generalisee {
 public:
  virtual ~vok_zone_generalisee() = default;

  /// Reads the block of the section or zone.
  virtual void decoder_zone(bool& erco) = 0;
  /// The keyword that opens a block of this kind: "SECT" for a section; for a zone
  /// "CONT", "EVID", "GAIN", "PREC", "CHAR" or "FERR", whose end word is "FIN_" followed
  /// by it. It tells the kinds apart.
  virtual std::string_view mot_clef_zone() const = 0;

  int get_forme_zone() const { return m_forme_zone; }
  void set_forme_zone(int forme_zone) { m_forme_zone = forme_zone; }
  /// Adds one to the generated-point counter and gives the new value back.
  void inc_numero_courant_point_zone_type(int& numero_courant_point_zone_type) {
    numero_courant_point_zone_type = ++m_numero_courant_point_zone_type;
  }
  int get_numero_courant_point_zone_type() const { return m_numero_courant_point_zone_type; }
  void inc_numero_courant_zn8_zone_generalisee() { ++m_numero_courant_zn8_zone_generalisee; }
  int get_numero_courant_zn8_zone_generalisee() const { return m_numero_courant_zn8_zone_generalisee; }
  void inc_numero_courant_point_section_zn8() { ++m_numero_courant_point_section_zn8; }
  int get_numero_courant_point_section_zn8() const { return m_numero_courant_point_section_zn8; }
  /// The kernel zone number. Unless `opt_not_assert` is true, a number not set is a broken
  /// invariant: " Get_Numero_zone_ZN8 : Cas impossible" on standard output, and the run stops.
  int get_numero_zone_zn8(bool opt_not_assert = false) const;
  void set_numero_zone_zn8(int numero_zone_zn8) { m_numero_zone_zn8 = numero_zone_zn8; }
  int get_numero_section_zn8() const { return m_numero_section_zn8; }
  void set_numero_section_zn8(int numero_section_zn8) { m_numero_section_zn8 = numero_section_zn8; }
  void set_nom_zone(std::string_view nom_zone) { m_nom_zone = cadrer(nom_zone, 32); }
  const std::string& get_nom_zone() const { return m_nom_zone; }
  void set_symetrie(int symetrie) { m_symetrie = symetrie; }
  int get_symetrie() const { return m_symetrie; }
  void set_titre_zone(std::string_view titre_zone) { m_titre_zone = cadrer(titre_zone, 80); }
  std::string get_titre_zone() const { return m_titre_zone; }
  void set_section_precontrainte(bool section_precontrainte) {
    m_section_precontrainte = section_precontrainte;
  }
  bool is_section_precontrainte() const { return m_section_precontrainte; }
  void set_zone_deja_creee(bool zone_deja_creee) { m_zone_deja_creee = zone_deja_creee; }
  bool is_zone_deja_creee() const { return m_zone_deja_creee; }

  /// Records a point added to one of the section's zones (called on the section), for
  /// `point_peut_exister`.
  void noter_point_section(int numero_point, double y, double z);
  /// False only when no point recorded in the section has this number or lies within
  /// 2.5 mm of (y, z) in y and in z: then the section holds no duplicate of the point, and the
  /// full duplicate check, which visits every point of the section, can be skipped.
  bool point_peut_exister(int numero_point, double y, double z) const;

  /// True for a zone created directly under its section.
  bool m_est_sous_section = false;
  /// The daughter zones in the order of their creation, each held through a pointer
  /// element that the section subsystem defines; created by its first addition.
  zal_vector m_les_zones;

 protected:
  vok_zone_generalisee() = default;
  vok_zone_generalisee(const vok_zone_generalisee&) = default;
  vok_zone_generalisee& operator=(const vok_zone_generalisee&) = default;

 private:
  bool m_zone_deja_creee = false;
  bool m_section_precontrainte = false;
  std::string m_titre_zone = cadrer("Non Renseignee", 80);
  std::string m_nom_zone = cadrer("Non R", 32);
  int m_numero_section_zn8 = vok_nr_integer;
  int m_numero_courant_point_section_zn8 = 0;
  int m_numero_courant_zn8_zone_generalisee = 0;
  int m_numero_courant_point_zone_type = 40000;
  int m_numero_zone_zn8 = vok_nr_integer;
  int m_symetrie = vok_nr_integer;
  int m_forme_zone = vok_nr_integer;
  // The numbers and places of the section's points. They are only added to: a point
  // removed later leaves its entry, which can only send a point to the full check.
  vok_grille_points m_points_section;
};
