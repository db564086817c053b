// The combinations of a limit-state block: G + P (the permanent states of a prestressed
// section) and G + Q (the loaded states), each term taken with every factor of its kind
// ("_max" the unfavourable one, "_min" the favourable one, one term when they are equal),
// after the combinations given as such ("GP", "GQ").
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "driver/vok_erreurs.h"
#include "loads/vok_gestion_sollicitations.h"
#include "loads/vok_gestion_sollicitations_interne.h"

namespace {

/// The labels, efforts and factors of one block (and phase) that a combination list uses:
/// the permanent efforts, the other kind ("P" or "Q") and the given combinations, read in
/// place in the load set.
struct loc_combinaison {
  // Situation and limit state of the block. They end each title and also select the factor pairs,
  // so they must be filled before loc_lire_facteurs runs.
  std::string label_situation;
  std::string label_etat_limite;
  // The three lists hold pointers to efforts stored in the load set, not copies, so they stay
  // valid only while that load set is neither changed nor freed.
  std::vector<const vok_effort*> gs;
  std::vector<const vok_effort*> xs;
  std::vector<const vok_effort*> xxs;
  int n_g() const { return static_cast<int>(gs.size()); }
  int n_x() const { return static_cast<int>(xs.size()); }
  int n_xx() const { return static_cast<int>(xxs.size()); }
  // Factor pairs, index 0 for "_max" and index 1 for "_min". A weighted block ends up with these
  // starting values, so its efforts pass through the combination without a second weighting.
  std::array<double, 2> a_g = {1.0, 1.0};
  std::array<double, 2> a_x = {1.0, 1.0};
  // Number of factors to run through, 1 or 2. With 1, only index 0 of the pair is read and the
  // titles get no suffix.
  int f_g = 1;
  int f_x = 1;
};

loc_combinaison loc_lire_combinaison(std::string_view nom_section, std::string_view nom_sollicitations,
                                     int no_etat_limite, std::optional<int> opt_no_phase,
                                     std::string_view label_x, std::string_view label_xx) {
  loc_combinaison c;
  vok_get_situation_sollicitations(nom_section, nom_sollicitations, no_etat_limite, c.label_situation,
                                   c.label_etat_limite);
  const auto liste = [&](std::string_view label) {
    return loc_efforts_retenus(nom_section, nom_sollicitations, no_etat_limite, label, opt_no_phase);
  };
  c.gs = liste("G");
  c.xs = liste(label_x);
  c.xxs = liste(label_xx);
  return c;
}

void loc_lire_facteurs(loc_combinaison& c, std::string_view nom_section,
                       std::string_view nom_sollicitations, int no_etat_limite,
                       std::string_view label_x) {
  // A weighted block skips the look-up and keeps 1 and 1, hence one factor per kind. Otherwise a
  // pair such as 1.35 and 1.0 gives two factors, and 1.2 and 1.2 gives one.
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
  vok_assert(c.n_g() >= 1 || c.n_x() >= 1 || c.n_xx() >= 1,
             std::string(routine) + " : cas impossible 1");
  // Given "GP" combinations exclude separate G and P efforts in the same block and phase, so the
  // list comes either from xxs or from the products, not from a mix of both.
  if (c.n_xx() >= 1)
    vok_assert(c.n_g() == 0 && c.n_x() == 0, std::string(routine) + " : cas impossible 2");
  loc_lire_facteurs(c, nom_section, nom_sollicitations, no_etat_limite, "P");
  return c;
}

// The count has to follow the loops of vok_get_efforts_etat_limite_sollicitations_gp case by case,
// as it sizes that list and is also returned on its own. Two G with two factors and one P with two
// factors give 2*2*1*2 = 8.
int loc_nombre_gp(const loc_combinaison& c) {
  if (c.n_g() >= 1 && c.n_x() >= 1) return c.n_xx() + c.n_g() * c.f_g * c.n_x() * c.f_x;
  // A kind without efforts drops out together with its factors, instead of bringing the product to
  // zero: two G with two factors and no P give 4.
  if (c.n_g() >= 1) return c.n_xx() + c.n_g() * c.f_g;
  if (c.n_x() >= 1) return c.n_xx() + c.n_x() * c.f_x;
  return c.n_xx();
}

loc_combinaison loc_combinaison_gq(std::string_view nom_section, std::string_view nom_sollicitations,
                                   int no_etat_limite, std::optional<int> opt_no_phase,
                                   std::string_view message) {
  loc_combinaison c =
      loc_lire_combinaison(nom_section, nom_sollicitations, no_etat_limite, opt_no_phase, "Q", "GQ");
  loc_lire_facteurs(c, nom_section, nom_sollicitations, no_etat_limite, "Q");
  // Q efforts alone are refused: a built combination needs a G, and only the given "GQ" ones can
  // stand without it.
  vok_assert(c.n_g() + c.n_xx() >= 1, message);
  return c;
}

// std::max keeps the product from falling to zero without Q, while f_x still counts: one G with
// two factors, no Q and two Q factors give 1*2*1*2 = 4, as the loops of the list function do.
// Without G the product is 0 and only the given combinations remain.
int loc_nombre_gq(const loc_combinaison& c) {
  return c.n_xx() + c.n_g() * c.f_g * std::max(c.n_x(), 1) * c.f_x;
}

/// "<G title><suffix>[ + <X title><suffix>] - <limit state>-<situation>", cut or padded
/// to 160, written over `titre`.
void loc_ecrire_titre(std::string& titre, const loc_combinaison& c, const vok_effort* g, int i,
                      const vok_effort* x, int j) {
  // The helpers below append, so the old text has to go first. With two factors each, titles "A"
  // and "B", i = 0 and j = 1 give "A_max + B_min" before the ending.
  titre.clear();
  if (g != nullptr) loc_ajouter_titre_pondere(titre, *g, c.f_g, i);
  if (g != nullptr && x != nullptr) titre.append(" + ");
  if (x != nullptr) loc_ajouter_titre_pondere(titre, *x, c.f_x, j);
  loc_finir_titre(titre, c.label_etat_limite, c.label_situation);
}

/// The list of `nombre` efforts opening with copies of the combinations given as such.
std::vector<vok_effort> loc_liste(const loc_combinaison& c, int nombre) {
  std::vector<vok_effort> efforts;
  // Room for the whole list is taken at once, so later additions do not have to move the efforts
  // already built.
  efforts.reserve(static_cast<std::size_t>(nombre));
  for (const vok_effort* xx : c.xxs) loc_ajouter_copie(efforts, *xx);
  return efforts;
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
  std::vector<vok_effort> efforts = loc_liste(c, loc_nombre_gp(c));
  // At least one of g and p must be non-null. A missing term comes with index 0, which is valid
  // for the pair even though its factor then goes unused.
  const auto ajouter = [&](const vok_effort* g, int i, const vok_effort* p, int j) {
    vok_effort& e = efforts.emplace_back();
    const double a_g = c.a_g[static_cast<std::size_t>(i)];
    const double a_p = c.a_x[static_cast<std::size_t>(j)];
    // The first effort of loc_combiner is a reference and cannot be missing, so a P alone takes
    // that place and the second term is left out.
    if (g != nullptr)
      loc_combiner(e, a_g, *g, a_p, p);
    else
      loc_combiner(e, a_p, *p, 0.0, nullptr);
    e.m_label_effort = loc_label(g == nullptr ? "P" : p == nullptr ? "G" : "GP");
    e.m_nom_section = g != nullptr ? g->m_nom_section : p->m_nom_section;
    loc_ecrire_titre(e.m_titre, c, g, i, p, j);
    // The tensions come from P and take its factor: 1000 with a factor of 0.9 becomes 900. Those
    // of G are not carried over.
    if (p != nullptr) e.m_les_tensions = loc_tensions(p->m_les_tensions, "m_les_tensions_4", a_p);
  };
  if (c.n_g() >= 1 && c.n_x() >= 1) {
    // G varies slowest and the P factor fastest: one G and one P with two factors each come out as
    // max/max, max/min, min/max, min/min.
    for (const vok_effort* g : c.gs)
      for (int i = 0; i < c.f_g; ++i)
        for (const vok_effort* p : c.xs)
          for (int j = 0; j < c.f_x; ++j) ajouter(g, i, p, j);
  } else if (c.n_x() == 0) {
    // Also reached when the block holds only given "GP" combinations; gs is then empty and nothing
    // is added to the copies.
    for (const vok_effort* g : c.gs)
      for (int i = 0; i < c.f_g; ++i) ajouter(g, i, nullptr, 0);
  } else {
    for (const vok_effort* p : c.xs)
      for (int j = 0; j < c.f_x; ++j) ajouter(nullptr, 0, p, j);
  }
  return efforts;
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
  std::vector<vok_effort> efforts = loc_liste(c, loc_nombre_gq(c));
  // Every element starts as a copy of this one: its label and its empty list of tensions
  // are copied instead of being made again for each.
  vok_effort modele;
  modele.m_label_effort = loc_label("GQ");
  modele.m_les_tensions.creer("m_les_tensions_3", vok_tension{});
  const auto ajouter = [&](const vok_effort& g, int i, const vok_effort* q, int j) {
    vok_effort& e = efforts.emplace_back(modele);
    // With q null the second factor has no effect and the result is the weighted G alone.
    loc_combiner(e, c.a_g[static_cast<std::size_t>(i)], g, c.a_x[static_cast<std::size_t>(j)], q);
    e.m_nom_section = g.m_nom_section;
    loc_ecrire_titre(e.m_titre, c, &g, i, q, j);
  };
  // Same order as for GP. The number added has to equal loc_nombre_gq: one G with two factors and
  // three Q with two factors give 1*2*3*2 = 12.
  for (const vok_effort* g : c.gs)
    for (int i = 0; i < c.f_g; ++i) {
      // Without Q, each weighted G still comes once per Q factor.
      if (c.xs.empty())
        for (int j = 0; j < c.f_x; ++j) ajouter(*g, i, nullptr, j);
      for (const vok_effort* q : c.xs)
        for (int j = 0; j < c.f_x; ++j) ajouter(*g, i, q, j);
    }
  return efforts;
}
