#include "verification/vok_gestion_justifications.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "base/chaines.h"
#include "base/ligne_libre.h"
#include "base/unites.h"
#include "domain/vok_gestion_beton_ec.h"
#include "domain/vok_gestion_materiau.h"
#include "driver/vok_erreurs.h"
#include "driver/vok_options.h"
#include "driver/vok_utilit.h"
#include "driver/vok_utilitaires.h"
#include "kernel/zn8_calculs.h"
#include "kernel/zn8_err_erreurs.h"
#include "kernel/zn8_par_parametres.h"
#include "kernel/zn8_sections.h"
#include "reader/and_lire.h"
#include "report/utl_02_ecriture_resu.h"
#include "section/vok_gestion_section.h"
#include "section/vok_gestion_zone.h"
#include "loads/vok_gestion_sollicitations.h"

namespace {

constexpr std::string_view rouge_av = "<b style='color:red;'>";
constexpr std::string_view rouge_ap = "</b>";
constexpr std::string_view note_phasage =
    " (*) Attention : En mode phasage, il s agit de l incr\xE9ment courant de d\xE9"
    "formation de la section";

// `debut` followed by `fin`, in one allocation.
std::string loc_joindre(std::string_view debut, std::string_view fin) {
  std::string texte;
  texte.reserve(debut.size() + fin.size());
  return texte.append(debut).append(fin);
}

// A console line of `debut` then `fin`.
void loc_console(std::string_view debut, std::string_view fin = "") {
  ecrire_ligne_libre(unite_console, ligne_libre() << debut << fin);
}

void loc_puce_rouge(std::string_view texte) {
  static const utl_02_options rouge{.opt_font_av = std::string(rouge_av),
                                    .opt_font_ap = std::string(rouge_ap)};
  utl_02_ecrire_puce(texte, rouge);
}

// The bits of a frame's origin and angle.
std::array<std::uint64_t, 3> loc_bits(double y, double z, double angle) {
  return {std::bit_cast<std::uint64_t>(y), std::bit_cast<std::uint64_t>(z),
          std::bit_cast<std::uint64_t>(angle)};
}

// Writes the bullet of the frame of the efforts: the same for every combination of a load
// set, so the last one is kept with its values' bits and built again only when they change.
void loc_ecrire_puce_repere(double y_rep, double z_rep, double angle) {
  vok_textes_gardes::puce_repere& r = vok_gestion_justifications().textes_gardes.repere;
  const std::array<std::uint64_t, 3> b = loc_bits(y_rep, z_rep, angle);
  if (r.texte.empty() || b != r.bits) {
    r.bits = b;
    r.texte.assign("Repere       :  y : ");
    vok_ajouter_sans_blancs_fin(r.texte, vok_ajouter_chaine_numerique_double, y_rep);
    r.texte.append(" - z : ");
    vok_ajouter_sans_blancs_fin(r.texte, vok_ajouter_chaine_numerique_double, z_rep);
    r.texte.append(" - angle : ");
    vok_ajouter_sans_blancs_fin(r.texte, vok_ajouter_chaine_numerique_double, angle);
  }
  utl_02_ecrire_puce(r.texte);
}

// The offset (y, z) of the gross section's centroid (the origin of "REPE BRUT") from the
// loading frame's origin, in the loading frame's axes; none when it lies within a
// micrometre of the origin, where Ex is already the strain at the centroid.
std::optional<std::array<double, 2>> loc_decalage_cdg(int num_section_zn8, double y_rep, double z_rep,
                                                      double alpha_rep) {
  const std::array<double, 3> zero{0.0, 0.0, 0.0};
  double yg = 0, zg = 0, alpha_g = 0, e_sx = 0, e_iy = 0, e_iz = 0;
  zn8_statut ier_2{};
  zn8_caracteristiques_mecaniques(num_section_zn8, zn8_par_etat_lim_brut, yg, zg, alpha_g, e_sx, e_iy,
                                  e_iz, std::span<const double>(zero), ier_2);
  if (ier_2[0] != 0) return std::nullopt;
  const double c = std::cos(alpha_rep), s = std::sin(alpha_rep);
  const double ey = c * (yg - y_rep) + s * (zg - z_rep), ez = -s * (yg - y_rep) + c * (zg - z_rep);
  if (!(std::hypot(ey, ez) > 1e-6)) return std::nullopt;
  return std::array<double, 2>{ey, ez};
}

// The section strains: a bullet, then Ex, Ry, Rz in a nested list, in the loading frame (Ex
// the strain at its origin), and the strain at the gross section's centroid where the
// origin lies away from it (`decalage_cdg`: the centroid in the loading frame); the note of
// the phasing increment inside that list (`note_dedans`) or after it.
void loc_editer_deformations(vok_redaction_calcul& redaction, const std::array<double, 3>& d,
                             const std::optional<std::array<double, 2>>& decalage_cdg,
                             bool note_dedans) {
  utl_02_ecrire_puce(
      "D\xE9"
      "formations de la section (*): ");
  utl_02_debut_puce();
  vok_editer_ex_ry_rz(redaction, d[0], d[1], d[2]);
  if (decalage_cdg) {
    const auto& [ey, ez] = *decalage_cdg;
    std::string texte = "Ex au cdg: ";
    vok_ajouter_chaine_numerique_exposant(texte, d[0] + d[1] * ez - d[2] * ey);
    utl_02_ecrire_puce(texte);
  }
  if (note_dedans) utl_02_ecrire_note(note_phasage);
  utl_02_fin_puce();
  if (!note_dedans) utl_02_ecrire_note(note_phasage);
}

// One "SOLL" of the block: the heading of the verification and its procedure.
void loc_justifier(const std::string& nom_section, const std::string& nom_sollicitations,
                   const vok_sollicitations& sollicitations, bool controle_bornes,
                   bool pivot_c_justifie) {
  vok_gestion_justifications().mod_glo_sollicitation_en_repere_brut = sollicitations.m_type_repere == 3;
  utl_02_ecrire_titre("Justification de la section : " + chaine_sans_blancs_fin(nom_section) + " sous " +
                          chaine_sans_blancs_fin(nom_sollicitations),
                      2);
  vok_editer_avertissements(vok_cle_avertissements_section(nom_section));
  vok_editer_avertissements(vok_cle_avertissements_sollicitations(nom_section, nom_sollicitations));
  if (vok_est_section_precontrainte(nom_section)) {
    utl_02_ecrire_texte(
        "    ===> Type  de  justification : B\xE9ton pr\xE9"
        "contraint");
    vok_justifier_sollicitations_bp(nom_section, nom_sollicitations, controle_bornes, pivot_c_justifie);
  } else {
    utl_02_ecrire_texte("    ===> Type  de  justification : B\xE9ton arm\xE9");
    if (sollicitations.m_est_phasee)
      vok_justifier_sollicitations_ba_phasees(nom_section, nom_sollicitations, controle_bornes,
                                              pivot_c_justifie);
    else
      vok_justifier_sollicitations_ba(nom_section, nom_sollicitations, controle_bornes,
                                      pivot_c_justifie);
  }
}

// "INTE" [ "FIXE" component value ].
void loc_decoder_interactions(bool& erco) {
  vok_gestion_justifications_etat& g = vok_gestion_justifications();
  if (g.mod_glo_afficher_interactions) vok_erreur_commande("OPTION INTERACTION repetee", erco);
  g.mod_glo_afficher_interactions = true;
  if (erco) return;
  std::string mot;
  and_lire_deb_nom(mot, 4, erco);
  if (erco) return;
  if (sans_blancs_fin(mot) != "FIXE") {
    and_relire_donnee();
    return;
  }
  std::string composante;
  and_lire_deb_nom(composante, 4, erco);
  if (erco) return;
  g.mod_glo_composante_fixee = cadrer(composante, 4);
  const std::string_view c = sans_blancs_fin(composante);
  if (c != "N" && c != "MY" && c != "MZ")
    vok_erreur_commande("Composante fixee incorrecte /= N/My/MZ", erco);
  if (!erco) and_lire_reel_d(g.mod_glo_valeur_fixee, erco);
}

// "DEFO" or "PIVO": the word after it sets `option` to true ("BORN" or "JUST"), to false
// ("NON_"), or is refused.
void loc_decoder_choix(std::string_view vrai, bool& option, bool& erco) {
  std::string mot;
  and_lire_deb_nom(mot, 4, erco);
  if (erco) return;
  const std::string_view m = sans_blancs_fin(mot);
  if (m == vrai)
    option = true;
  else if (m == "NON_")
    option = false;
  else
    vok_attribut_incorrect(cadrer(mot, 4), erco);
}

}  // namespace

bool vok_est_etat_limite_ultime(std::string_view label_etat_limite) {
  const std::string l = cadrer(label_etat_limite, 32);
  return l == cadrer("ELU_DURABLE", 32) || l == cadrer("ELU_ACCIDENT", 32);
}

void vok_editer_ex_ry_rz(vok_redaction_calcul& redaction, double ex, double ry, double rz) {
  std::array<std::uint64_t, 3>& bits = redaction.bits_ex_ry_rz;
  std::array<std::string, 3>& puces = redaction.puces_ex_ry_rz;
  const std::array<double, 3> valeurs{ex, ry, rz};
  constexpr std::array<std::string_view, 3> noms{"Ex: ", "Ry: ", "Rz: "};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto b = std::bit_cast<std::uint64_t>(valeurs[i]);
    if (puces[i].empty() || bits[i] != b) {
      bits[i] = b;
      puces[i].assign(noms[i]);
      vok_ajouter_chaine_numerique_exposant(puces[i], valeurs[i]);
    }
    utl_02_ecrire_puce(puces[i]);
  }
}

vok_gestion_justifications_etat& vok_gestion_justifications() {
  static vok_gestion_justifications_etat etat;
  return etat;
}

void vok_gestion_justifications_reinitialiser() {
  vok_gestion_justifications() = vok_gestion_justifications_etat{};
}

void vok_fixer_repere_sollicitations(std::string_view nom_section, std::string_view nom_sollicitations,
                                     int num_section_zn8) {
  double y_rep = 0, z_rep = 0, alpha_rep = 0;
  vok_get_repere_chargement_sollicitations(nom_section, nom_sollicitations, y_rep, z_rep, alpha_rep);
  zn8_statut ier_2{};
  zn8_fixer_repere_sollicitation(num_section_zn8, y_rep, z_rep, alpha_rep, ier_2);
}

void vok_fixer_repere_justification(std::string_view nom_section, std::string_view nom_sollicitations,
                                    int num_section_zn8) {
  vok_fixer_repere_sollicitations(nom_section, nom_sollicitations, num_section_zn8);
  double y_rep = 0, z_rep = 0, alpha_rep = 0;
  zn8_statut ier_2{};
  zn8_lire_repere_sollicitation(num_section_zn8, y_rep, z_rep, alpha_rep, ier_2);
  // Under "REPE BRUT" the origin is the centroid.
  const vok_sollicitations* s = vok_get_pt_sollicitations(nom_section, nom_sollicitations);
  vok_gestion_justifications().cdg_repere = vok_gestion_justifications_etat::centre_repere{
      num_section_zn8, loc_bits(y_rep, z_rep, alpha_rep),
      s != nullptr && s->m_type_repere == 3
          ? std::nullopt
          : loc_decalage_cdg(num_section_zn8, y_rep, z_rep, alpha_rep)};
}

int vok_loi_etat_limite_section(std::string_view nom_section, std::string_view nom_materiau,
                                std::string_view label_situation, std::string_view label_etat_limite,
                                std::string_view operation) {
  if (!vok_existe_etat_limite_situation_section(nom_section, label_situation, label_etat_limite)) {
    bool erco = false;
    vok_assert_commande(
        false,
        std::string(operation) + " impossible - " + chaine_sans_blancs_fin(label_situation) + "-" +
            chaine_sans_blancs_fin(label_etat_limite) + ": Non defini pour un des materiaux",
        erco);
    vok_arret();
  }
  return vok_get_no_etat_limite_zn8_materiau(nom_materiau, label_situation, label_etat_limite);
}

void vok_refuser_efforts_hors_echelle(int num_section_zn8, std::string_view titre_efforts,
                                      const std::array<double, 3>& efforts_section) {
  // A data file keeps coordinates and frame origins within vok_coordonnee_max (1e7 m), and
  // diameters and covers within a few times that, so every point of a section lies within
  // 1e9 m of any frame's origin. Efforts up to 1e140 take moments below 1e150 about every
  // point, far within the upper end (1.34e154). Efforts whose largest component is from
  // 1e-140 keep a norm from the solver's least (1.5e-154) about every point: a normal force
  // from that least is the same about every point and bounds the norm alone, and a smaller
  // one moves a moment of 1e-140 or more by less than 1e9 x 1.5e-154 = 1.5e-145. Zero
  // efforts are decided as such. These, the efforts of every ordinary run, cost no look at
  // the section's points; the others, and those that are not numbers, are asked of the
  // kernel.
  constexpr double plafond_sans_examen = 1e140, plancher_sans_examen = 1e-140;
  static_assert(vok_coordonnee_max <= 1e7 && zn8_par_norme_efforts_min <= 1.5e-154);
  const double n = std::abs(efforts_section[0]), my = std::abs(efforts_section[1]),
               mz = std::abs(efforts_section[2]);
  if (n <= plafond_sans_examen && my <= plafond_sans_examen && mz <= plafond_sans_examen &&
      (std::max({n, my, mz}) >= plancher_sans_examen || (n == 0.0 && my == 0.0 && mz == 0.0)))
    return;
  zn8_echelle_efforts echelle = zn8_echelle_efforts::au_dessus;
  zn8_statut ier_2{};
  zn8_efforts_dans_echelle(num_section_zn8, efforts_section, echelle, ier_2);
  if (echelle == zn8_echelle_efforts::dedans) return;
  const char* motif =
      echelle == zn8_echelle_efforts::au_dessous
          ? "(norme non nulle sous 1.5E-154), trop petits pour decider d un equilibre"
          : "(norme de 1.34E+154 ou plus, ou non numerique), aucune section ne les porte";
  bool erco = false;
  vok_erreur_commande("Efforts '" + std::string(sans_blancs(titre_efforts)) +
                          "' : N, MY et MZ hors d echelle autour de la section " + motif,
                      erco);
  vok_arret();
}

void vok_traiter_justifications(bool& erco) {
  bool controle_bornes = true;
  bool pivot_c_justifie = false;
  vok_gestion_justifications_etat& g = vok_gestion_justifications();
  g.mod_glo_afficher_interactions = false;
  g.mod_glo_valeur_fixee = 0.0;
  g.mod_glo_composante_fixee = "MZ  ";

  std::string nom_section;
  and_lire_nom(nom_section, 32, erco);
  if (!erco) {
    nom_section = cadrer(nom_section, 32);
    vok_assert_commande(vok_existe_section(nom_section), "Section non definie : " + nom_section, erco);
  }
  if (erco) return;

  for (;;) {
    std::string mot;
    and_lire_deb_nom(mot, 4, erco);
    if (erco) return;
    const std::string_view m = sans_blancs_fin(mot);
    if (m == "DEFO") {
      loc_decoder_choix("BORN", controle_bornes, erco);
    } else if (m == "PIVO") {
      loc_decoder_choix("JUST", pivot_c_justifie, erco);
    } else if (m == "INTE") {
      loc_decoder_interactions(erco);
    } else if (m == "SOLL") {
      std::string nom_sollicitations;
      and_lire_nom(nom_sollicitations, 32, erco);
      if (erco) return;
      nom_sollicitations = cadrer(nom_sollicitations, 32);
      const vok_sollicitations* s = vok_get_pt_sollicitations(nom_section, nom_sollicitations);
      if (s == nullptr) {
        vok_erreur_commande("Sollicitation non definie : " + chaine_sans_blancs_fin(nom_sollicitations) +
                                " pour la section : " + chaine_sans_blancs_fin(nom_section),
                            erco);
        return;
      }
      loc_justifier(nom_section, nom_sollicitations, *s, controle_bornes, pivot_c_justifie);
    } else if (m == "FIN_") {
      vok_controle_mot_fin("FIN_JUST");
      return;
    } else {
      vok_attribut_incorrect(cadrer(mot, 4), erco);
    }
    if (erco) return;
  }
}

void vok_justifier_sollicitations_ba(std::string_view nom_section, std::string_view nom_sollicitations,
                                     bool controle_bornes, bool pivot_c_justifie) {
  const int num_section_zn8 = vok_get_numero_zn8_section(nom_section);
  const std::string nom_materiau = vok_get_nom_materiau_principal_section(nom_section);
  vok_activer_section(nom_section);
  vok_fixer_repere_justification(nom_section, nom_sollicitations, num_section_zn8);

  const int n = vok_get_nb_etats_limites_sollicitations(nom_section, nom_sollicitations);
  for (int no_etat_limite = 1; no_etat_limite <= n; ++no_etat_limite) {
    std::string label_situation, label_etat_limite;
    vok_get_situation_sollicitations(nom_section, nom_sollicitations, no_etat_limite, label_situation,
                                     label_etat_limite);
    const int num_etat_lim_zn8 = vok_loi_etat_limite_section(nom_section, nom_materiau, label_situation,
                                                             label_etat_limite, "Justification");

    const std::string titre_etat = " Etat limite : " + chaine_sans_blancs_fin(label_etat_limite) +
                                   " - situation:" + chaine_sans_blancs_fin(label_situation);
    loc_console("  ");
    loc_console(titre_etat);
    utl_02_ecrire_titre(titre_etat, 3);

    const std::vector<vok_effort> les_efforts_gq =
        vok_get_efforts_etat_limite_sollicitations_gq(nom_section, nom_sollicitations, no_etat_limite);
    const bool elu = vok_est_etat_limite_ultime(label_etat_limite);
    for (const vok_effort& effort : les_efforts_gq) {
      std::array<double, 3> deform_section{};
      bool justifiee = false;
      vok_solliciter_section(nom_section, label_situation, label_etat_limite, effort.m_titre,
                             controle_bornes, num_section_zn8, num_etat_lim_zn8,
                             {effort.m_n, effort.m_my, effort.m_mz}, true, deform_section, justifiee);
      // A solve without equilibrium leaves a deformation that carries nothing: no pivot C
      // verdict on it, as on every other path.
      if (justifiee && elu && pivot_c_justifie)
        vok_justifier_pivot_c(nom_section, num_section_zn8, label_situation, deform_section);
    }
    if (vok_gestion_justifications().mod_glo_afficher_interactions)
      vok_afficher_interactions(true, nom_section, label_situation, label_etat_limite, num_section_zn8,
                                num_etat_lim_zn8, les_efforts_gq);
  }
}

void vok_solliciter_section(std::string_view nom_section, std::string_view label_situation,
                            std::string_view label_etat_limite, std::string_view titre_efforts,
                            bool controle_bornes, int num_section_zn8, int num_etat_lim_zn8,
                            const std::array<double, 3>& efforts_section, bool editer,
                            std::array<double, 3>& deform_section, bool& justifiee,
                            const std::vector<std::string>* opt_commentaires) {
  const std::string_view t = sans_blancs(titre_efforts);
  // Refused before the report, which would show such efforts as "Infinity" or as a number
  // no verdict can be given on.
  vok_refuser_efforts_hors_echelle(num_section_zn8, t, efforts_section);
  zn8_statut ier_2{};
  double y_rep = 0, z_rep = 0, alpha_rep = 0;
  zn8_lire_repere_sollicitation(num_section_zn8, y_rep, z_rep, alpha_rep, ier_2);

  // The buffers of the report, for this solve alone.
  std::optional<vok_redaction_calcul> redaction;
  if (editer) {
    redaction.emplace();
    utl_02_ecrire_titre(loc_joindre("Efforts : ", t.substr(0, 300)), 3);
    if (opt_commentaires != nullptr) {
      utl_02_debut_puce();
      for (const std::string& c : *opt_commentaires) utl_02_ecrire_puce(chaine_sans_blancs_fin(c));
      utl_02_fin_puce();
    }
    // The angle in degrees, through the single-precision pi of the original notes.
    const double angle = 180.0 * alpha_rep / static_cast<double>(3.14156f);
    utl_02_debut_puce();
    utl_02_ecrire_puce(loc_joindre("Situation    : ", sans_blancs_fin(label_situation)));
    utl_02_ecrire_puce(loc_joindre("Etat_limite  : ", sans_blancs_fin(label_etat_limite)));
    loc_ecrire_puce_repere(y_rep, z_rep, angle);
    utl_02_debut_puce();
    const auto effort = [](std::string_view nom, double valeur) {
      std::string texte(nom);
      vok_ajouter_chaine_numerique_double(texte, valeur);
      utl_02_ecrire_puce(texte);
    };
    effort("Nx: ", efforts_section[0]);
    effort("My: ", efforts_section[1]);
    effort("Mz: ", efforts_section[2]);
    utl_02_fin_puce();
  }

  deform_section = {0.0, 0.0, 0.0};
  zn8_solliciter_section(controle_bornes, num_section_zn8, num_etat_lim_zn8, efforts_section,
                         deform_section, ier_2);
  // The centroid that the load set's frame was set with, unless the frame is another.
  std::optional<std::array<double, 2>> decalage_cdg;
  if (editer && ier_2[0] != err_equilibre) {
    const auto& cdg = vok_gestion_justifications().cdg_repere;
    decalage_cdg = cdg && cdg->num_section_zn8 == num_section_zn8 &&
                           cdg->bits_repere == loc_bits(y_rep, z_rep, alpha_rep)
                       ? cdg->decalage
                       : loc_decalage_cdg(num_section_zn8, y_rep, z_rep, alpha_rep);
  }

  if (ier_2[0] == err_epsilon_lim) {
    justifiee = false;
    if (editer) {
      loc_puce_rouge(
          loc_joindre("R\xE9sultat : Equilibre mais d\xE9"
                      "form\xE9"
                      "e limite d\xE9pass\xE9"
                      "e sous : ",
                      t));
      loc_editer_deformations(*redaction, deform_section, decalage_cdg, false);
      vok_editer_deformations_contraintes_section(*redaction, nom_section, num_section_zn8,
                                                  num_etat_lim_zn8, deform_section);
    }
    loc_console(
        "==> Equilibre mais d\xE9"
        "form\xE9"
        "e limite d\xE9pass\xE9"
        "e sous :",
        t);
  } else if (ier_2[0] == err_equilibre) {
    justifiee = false;
    if (editer) {
      utl_02_ecrire_texte(loc_joindre("R\xE9sultat : Non Equilibre sous : ", t).append("(*)"),
                          {.opt_font_av = std::string(rouge_av), .opt_font_ap = std::string(rouge_ap)});
      utl_02_ecrire_note(
          " (*) Basculer en mode deformations non born\xE9"
          "es pour identifier les zones de depassement");
    }
    loc_console("==> Non Equilibre sous :", t);
  } else {
    justifiee = true;
    vok_assert(ier_2[0] == 0, "Vok_Solliciter_section : Cas impossible");
    if (editer) {
      loc_puce_rouge(loc_joindre("R\xE9sultat : Equilibre sous : ", t));
      loc_editer_deformations(*redaction, deform_section, decalage_cdg, true);
      vok_editer_deformations_contraintes_section(*redaction, nom_section, num_section_zn8,
                                                  num_etat_lim_zn8, deform_section);
      loc_console("==> Equilibre sous :", t);
    }
  }
  if (editer) utl_02_fin_puce();
}

void vok_justifier_pivot_c(std::string_view nom_section, int num_section_zn8,
                           std::string_view label_situation,
                           const std::array<double, 3>& deform_section) {
  const std::array<double, 3> deform_section_brut{0.0, 0.0, 0.0};
  double yg = 0, zg = 0, alpha = 0, e_sy = 0, e_iy = 0, e_iz = 0;
  zn8_statut ier_2{};
  zn8_caracteristiques_mecaniques(num_section_zn8, zn8_par_etat_lim_brut, yg, zg, alpha, e_sy, e_iy,
                                  e_iz, std::span<const double>(deform_section_brut), ier_2);

  const int nb_zones = vok_get_nombre_zones_section(nom_section);
  for (int no_zone = 1; no_zone <= nb_zones; ++no_zone) {
    const auto* zone = dynamic_cast<const vok_contour*>(vok_get_pt_zone_section(nom_section, no_zone));
    if (zone == nullptr) continue;
    const std::string& nom_materiau = zone->m_nom_materiau_zone;
    const int type = vok_type_materiau(nom_materiau);
    if (type != 1 && type != 2) continue;
    const int num_zone_zn8 = zone->get_numero_zone_zn8();
    double eps0 = 0, epsf = 0, deps = 0;
    zn8_deformation_point_zone(num_section_zn8, num_zone_zn8, yg, zg, deform_section, eps0, epsf, deps,
                               ier_2);
    const auto* situation = dynamic_cast<const vok_situation_beton_ec*>(
        &vok_get_pt_situation_materiau(nom_materiau, label_situation));
    if (situation == nullptr) continue;
    const double deformation_pivot_c = situation->m_deformation_elu_pic;

    const std::string nom_zone = chaine_sans_blancs_fin(zone->get_nom_zone());
    utl_02_ecrire_titre("Justification du pivot C : " + nom_zone, 3);
    utl_02_debut_puce();
    // A strain that is not a finite number cannot be shown within the limit.
    if (!std::isfinite(epsf) || epsf > deformation_pivot_c) {
      loc_console("==> Pivot C -" + nom_zone + " : Non justifie");
      utl_02_ecrire_puce("R\xE9sultat : Pivot C Depasse");
    } else {
      loc_console("==> Pivot C - " + nom_zone + " : justifie");
      utl_02_ecrire_puce("R\xE9sultat : Pivot C Respecte");
    }
    utl_02_ecrire_puce("Valeur deformation au cdg :" + vok_chaine_deformation(epsf));
    utl_02_ecrire_puce("Valeur deformation limite :" + vok_chaine_deformation(deformation_pivot_c));
    utl_02_fin_puce();
  }
}
