// The combinations of a limit-state block: G + P (the permanent states of a prestressed
// section) and G + Q (the loaded states), each term taken with every factor of its kind
// ("_max" the unfavourable one, "_min" the favourable one, one term when they are equal),
// after the combinations given as such ("GP", "GQ").
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "driver/vok_erreurs.h"
#include "loads/vok_gestion_sollicitations.h"
#include "loads/vok_gestion_sollicitations_interne.h"

namespace {

/// The labels, efforts and factors of one block (and phase) that a combination list uses:
/// the permanent efforts, the other kind ("P" or "Q") and the given combinations.
struct loc_combinaison {
  std::string label_situation;
  std::string label_etat_limite;
  int n_g = 0;
  int n_x = 0;
  int n_xx = 0;
  std::array<double, 2> a_g = {1.0, 1.0};
  std::array<double, 2> a_x = {1.0, 1.0};
  int f_g = 1;
  int f_x = 1;
};

loc_combinaison loc_lire_combinaison(std::string_view nom_section, std::string_view nom_sollicitations,
                                     int no_etat_limite, std::optional<int> opt_no_phase,
                                     std::string_view label_x, std::string_view label_xx) {
  loc_combinaison c;
  vok_get_situation_sollicitations(nom_section, nom_sollicitations, no_etat_limite, c.label_situation,
                                   c.label_etat_limite);
  c.n_g = vok_get_nb_efforts_etat_limite_sollicitations(nom_section, nom_sollicitations, no_etat_limite,
                                                        "G", opt_no_phase);
  c.n_x = vok_get_nb_efforts_etat_limite_sollicitations(nom_section, nom_sollicitations, no_etat_limite,
                                                        label_x, opt_no_phase);
  c.n_xx = vok_get_nb_efforts_etat_limite_sollicitations(nom_section, nom_sollicitations, no_etat_limite,
                                                         label_xx, opt_no_phase);
  return c;
}

void loc_lire_facteurs(loc_combinaison& c, std::string_view nom_section,
                       std::string_view nom_sollicitations, int no_etat_limite,
                       std::string_view label_x) {
  if (!vok_est_etat_limite_pondere(nom_section, nom_sollicitations, no_etat_limite)) {
    c.a_g = vok_get_ponderation_efforts(nom_section, nom_sollicitations, c.label_etat_limite,
                                        c.label_situation, "G");
    c.a_x = vok_get_ponderation_efforts(nom_section, nom_sollicitations, c.label_etat_limite,
                                        c.label_situation, label_x);
  }
  c.f_g = loc_nombre_facteurs(c.a_g);
  c.f_x = loc_nombre_facteurs(c.a_x);
}

// The GP list's facts, with its two checks (`routine` names the operation).
loc_combinaison loc_combinaison_gp(std::string_view nom_section, std::string_view nom_sollicitations,
                                   int no_etat_limite, std::optional<int> opt_no_phase,
                                   std::string_view routine) {
  loc_combinaison c =
      loc_lire_combinaison(nom_section, nom_sollicitations, no_etat_limite, opt_no_phase, "P", "GP");
  vok_assert(c.n_g >= 1 || c.n_x >= 1 || c.n_xx >= 1, std::string(routine) + " : cas impossible 1");
  if (c.n_xx >= 1) vok_assert(c.n_g == 0 && c.n_x == 0, std::string(routine) + " : cas impossible 2");
  loc_lire_facteurs(c, nom_section, nom_sollicitations, no_etat_limite, "P");
  return c;
}

int loc_nombre_gp(const loc_combinaison& c) {
  if (c.n_g >= 1 && c.n_x >= 1) return c.n_xx + c.n_g * c.f_g * c.n_x * c.f_x;
  if (c.n_g >= 1) return c.n_xx + c.n_g * c.f_g;
  if (c.n_x >= 1) return c.n_xx + c.n_x * c.f_x;
  return c.n_xx;
}

loc_combinaison loc_combinaison_gq(std::string_view nom_section, std::string_view nom_sollicitations,
                                   int no_etat_limite, std::optional<int> opt_no_phase,
                                   std::string_view message) {
  loc_combinaison c =
      loc_lire_combinaison(nom_section, nom_sollicitations, no_etat_limite, opt_no_phase, "Q", "GQ");
  loc_lire_facteurs(c, nom_section, nom_sollicitations, no_etat_limite, "Q");
  vok_assert(c.n_g + c.n_xx >= 1, message);
  return c;
}

int loc_nombre_gq(const loc_combinaison& c) {
  return c.n_xx + c.n_g * c.f_g * std::max(c.n_x, 1) * c.f_x;
}

/// "<G title><suffix>[ + <X title><suffix>]" of a combination.
std::string loc_debut_titre(const vok_effort* g, int f_g, int i, const vok_effort* x, int f_x, int j) {
  std::string debut;
  if (g != nullptr) debut = loc_sans_blancs(g->m_titre) + loc_suffixe(f_g, i);
  if (g != nullptr && x != nullptr) debut += " + ";
  if (x != nullptr) debut += loc_sans_blancs(x->m_titre) + loc_suffixe(f_x, j);
  return debut;
}

/// The efforts a combination list starts from: the permanent ones (`gs`), those of the other
/// kind (`xs`), and the list itself, which opens with the combinations given as such and
/// has room for the `nombre` it will hold.
struct loc_termes {
  std::vector<vok_effort> gs;
  std::vector<vok_effort> xs;
  std::vector<vok_effort> efforts;
};

loc_termes loc_lire_termes(std::string_view nom_section, std::string_view nom_sollicitations,
                           int no_etat_limite, std::optional<int> opt_no_phase,
                           std::string_view label_x, std::string_view label_xx, int nombre) {
  const auto liste = [&](std::string_view label) {
    return vok_get_efforts_etat_limite_sollicitations(nom_section, nom_sollicitations, no_etat_limite,
                                                      label, opt_no_phase);
  };
  loc_termes t{liste("G"), liste(label_x), liste(label_xx)};
  t.efforts.reserve(static_cast<std::size_t>(nombre));
  return t;
}

}  // namespace

int vok_get_nb_efforts_etat_limite_sollicitations_gp(std::string_view nom_section,
                                                     std::string_view nom_sollicitations,
                                                     int no_etat_limite,
                                                     std::optional<int> opt_no_phase) {
  return loc_nombre_gp(loc_combinaison_gp(nom_section, nom_sollicitations, no_etat_limite, opt_no_phase,
                                          " Vok_Get_Nb_efforts_etat_limite_sollicitations_GP"));
}

std::vector<vok_effort> vok_get_efforts_etat_limite_sollicitations_gp(
    std::string_view nom_section, std::string_view nom_sollicitations, int no_etat_limite,
    std::optional<int> opt_no_phase) {
  const loc_combinaison c =
      loc_combinaison_gp(nom_section, nom_sollicitations, no_etat_limite, opt_no_phase,
                         " Vok_Get_efforts_etat_limite_sollicitations_GP");
  loc_termes t = loc_lire_termes(nom_section, nom_sollicitations, no_etat_limite, opt_no_phase, "P",
                                 "GP", loc_nombre_gp(c));
  const std::vector<vok_effort>& gs = t.gs;
  const std::vector<vok_effort>& ps = t.xs;
  std::vector<vok_effort>& efforts = t.efforts;
  const auto ajouter = [&](const vok_effort* g, int i, const vok_effort* p, int j) {
    vok_effort& e = efforts.emplace_back();
    const double a_g = c.a_g[static_cast<std::size_t>(i)];
    const double a_p = c.a_x[static_cast<std::size_t>(j)];
    if (g != nullptr)
      loc_combiner(e, a_g, *g, a_p, p);
    else
      loc_combiner(e, a_p, *p, 0.0, nullptr);
    e.m_label_effort = loc_label(g == nullptr ? "P" : p == nullptr ? "G" : "GP");
    e.m_nom_section = g != nullptr ? g->m_nom_section : p->m_nom_section;
    e.m_titre =
        loc_titre(loc_debut_titre(g, c.f_g, i, p, c.f_x, j), c.label_etat_limite, c.label_situation);
    if (p != nullptr) e.m_les_tensions = loc_tensions(p->m_les_tensions, "m_les_tensions_4", a_p);
  };
  if (c.n_g >= 1 && c.n_x >= 1) {
    for (const vok_effort& g : gs)
      for (int i = 0; i < c.f_g; ++i)
        for (const vok_effort& p : ps)
          for (int j = 0; j < c.f_x; ++j) ajouter(&g, i, &p, j);
  } else if (c.n_x == 0) {
    for (const vok_effort& g : gs)
      for (int i = 0; i < c.f_g; ++i) ajouter(&g, i, nullptr, 0);
  } else {
    for (const vok_effort& p : ps)
      for (int j = 0; j < c.f_x; ++j) ajouter(nullptr, 0, &p, j);
  }
  return std::move(t.efforts);
}

int vok_get_nb_efforts_etat_limite_sollicitations_gq(std::string_view nom_section,
                                                     std::string_view nom_sollicitations,
                                                     int no_etat_limite,
                                                     std::optional<int> opt_no_phase) {
  return loc_nombre_gq(
      loc_combinaison_gq(nom_section, nom_sollicitations, no_etat_limite, opt_no_phase,
                         "Vok_Get_NB_efforts_etat_limite_sollicitations_GQ : Cas impossible"));
}

std::vector<vok_effort> vok_get_efforts_etat_limite_sollicitations_gq(
    std::string_view nom_section, std::string_view nom_sollicitations, int no_etat_limite,
    std::optional<int> opt_no_phase) {
  const loc_combinaison c =
      loc_combinaison_gq(nom_section, nom_sollicitations, no_etat_limite, opt_no_phase,
                         "Vok_Get_efforts_etat_limite_sollicitations_GQ : Cas impossible");
  loc_termes t = loc_lire_termes(nom_section, nom_sollicitations, no_etat_limite, opt_no_phase, "Q",
                                 "GQ", loc_nombre_gq(c));
  const std::vector<vok_effort>& gs = t.gs;
  const std::vector<vok_effort>& qs = t.xs;
  std::vector<vok_effort>& efforts = t.efforts;
  const auto ajouter = [&](const vok_effort& g, int i, const vok_effort* q, int j) {
    vok_effort& e = efforts.emplace_back();
    loc_combiner(e, c.a_g[static_cast<std::size_t>(i)], g, c.a_x[static_cast<std::size_t>(j)], q);
    e.m_label_effort = loc_label("GQ");
    e.m_nom_section = g.m_nom_section;
    e.m_titre =
        loc_titre(loc_debut_titre(&g, c.f_g, i, q, c.f_x, j), c.label_etat_limite, c.label_situation);
    e.m_les_tensions.creer("m_les_tensions_3", vok_tension{});
  };
  for (const vok_effort& g : gs)
    for (int i = 0; i < c.f_g; ++i) {
      // Without Q, each weighted G still comes once per Q factor.
      if (qs.empty())
        for (int j = 0; j < c.f_x; ++j) ajouter(g, i, nullptr, j);
      for (const vok_effort& q : qs)
        for (int j = 0; j < c.f_x; ++j) ajouter(g, i, &q, j);
    }
  return std::move(t.efforts);
}
