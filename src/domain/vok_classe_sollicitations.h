#pragma once
// The records of a load set: the load set itself, its limit-state blocks, their efforts
// and construction phases, and the cable tensions of a prestress effort. The load-set
// command fills them; the verification and design commands read them.

#include <string>
#include <string_view>

#include "base/chaines.h"
#include "container/zal_vector.h"
#include "domain/vok_classe_situation_materiau.h"
#include "driver/vok_utilit.h"

/// The tension of one cable point in a prestress effort.
struct vok_tension : zal_element<vok_tension> {
  std::string m_nom_precontrainte = cadrer(vok_nr_chaine, 32);  ///< the prestressing zone
  double m_tension = vok_nr_double;                             ///< MPa
  double m_rho = vok_nr_double;         ///< injection coefficient 0..1; not set: not injected
  int m_numero_point = vok_nr_integer;  ///< the user's number of the cable's point
};

/// A construction phase of a limit-state block.
struct vok_phase : zal_element<vok_phase> {
  std::string m_le_titre_phase = cadrer(vok_nr_chaine, 80);
  zal_vector m_les_noms_zones_actives;  ///< of vok_nom, created by its first addition
  int m_numero_phase = vok_nr_integer;
};

/// One set of internal forces of a limit-state block, in the load set's frame (MN, MN.m).
struct vok_effort final : zal_element<vok_effort> {
  std::string m_titre = cadrer(vok_nr_chaine, 160);
  std::string m_nom_section = cadrer(vok_nr_chaine, 32);
  std::string m_label_effort = cadrer(vok_nr_chaine, 32);  ///< "G", "P", "Q", "GP" or "GQ"
  std::string m_nom_zone_repere_brut = cadrer(vok_nr_chaine, 32);
  double m_n = 0.0;
  double m_my = 0.0;
  double m_mz = 0.0;
  zal_vector m_les_tensions;                       ///< of vok_tension
  const vok_phase* m_pt_phase_courante = nullptr;  ///< the block's phase of the effort, not owned
  int m_numero_phase = vok_nr_integer;             ///< its position in the block's phases
};

/// One limit-state block of a load set.
struct vok_efforts_etat_limite : zal_element<vok_efforts_etat_limite> {
  std::string m_nom_section = cadrer(vok_nr_chaine, 32);
  std::string m_label_etat_limite = cadrer(vok_nr_chaine, 32);
  std::string m_label_situation = cadrer(vok_nr_chaine, 32);
  zal_vector m_les_efforts;            ///< of vok_effort
  zal_vector m_les_phases;             ///< of vok_phase
  bool m_etat_limite_pondere = false;  ///< the efforts are already weighted
};

/// A load set of one section.
struct vok_sollicitations : zal_element<vok_sollicitations> {
  /// The report's key: the section's name without trailing blanks, "_", the load set's
  /// 32-character name, blank-padded to 65.
  std::string m_nom_section_sollicitations = cadrer(vok_nr_chaine, 65);
  std::string m_nom_sollicitations = cadrer(vok_nr_chaine, 32);  ///< the load set's own name
  std::string m_titre = cadrer(vok_nr_chaine, 80);
  std::string m_nom_section = cadrer(vok_nr_chaine, 32);
  int m_type_repere = vok_nr_integer;  ///< 1 geometric, 2 user, 3 gross-section frame
  double m_y = vok_nr_double;          ///< origin of the user frame, m
  double m_z = vok_nr_double;
  double m_alpha = vok_nr_double;  ///< angle of the user frame, degrees
  bool m_est_precontrainte_iso_incluse = true;
  bool m_est_precontrainte_postendue = true;
  bool m_est_phasee = false;
  zal_vector m_les_efforts_etat_limite;  ///< of vok_efforts_etat_limite
  bool m_est_ponderation_surchargee = false;
  vok_ponderations_gpq12 m_ponderations_gpq12 = vok_ponderations_non_renseignees();
};

/// The element as a tension; another class stops the run.
vok_tension& vok_pt_tension(zal_vector_element& vector_element);
/// A copy of the element as a tension; a default tension for another class.
vok_tension vok_cp_tension(const zal_vector_element& vector_element);
/// A copy of the first tension of the cable point `numero_point`; a default one when none.
vok_tension get_tension(const zal_vector& vecteur_tensions, int numero_point);
/// The element as a phase; another class stops the run.
vok_phase& vok_pt_phase(zal_vector_element& vector_element);
/// A copy of the element as a phase (its names included); a default phase for another class.
vok_phase vok_cp_phase(const zal_vector_element& vector_element);
/// The element as an effort; another class stops the run.
vok_effort& vok_pt_effort(zal_vector_element& vector_element);
/// The element as a limit-state block; another class stops the run.
vok_efforts_etat_limite& vok_pt_efforts_etat_limite(zal_vector_element& vector_element);
/// The element as a load set; another class stops the run.
vok_sollicitations& vok_pt_sollicitations(zal_vector_element& vector_element);

/// The first load set of the section `nom_section` named `nom_sollicitations` (both
/// compared over 32 characters), in place; null when there is none.
vok_sollicitations* get_pt_nom_sollicitations(zal_vector& vecteur_pointeurs,
                                              std::string_view nom_section,
                                              std::string_view nom_sollicitations);
