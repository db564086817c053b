// Putting the outputs of a run in place: the provisional files and folder synced, the lock
// files of their places taken, each exchanged with its earlier entry, put back when another
// cannot take its place (kept together in a visible folder when even that fails), and the
// earlier entries removed at the end.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "base/arret.h"
#include "base/fichiers_provisoires.h"
#include "base/unites_interne.h"

void a_synchroniser(const unite_sortie& u) {
  registre_sorties().fichiers_a_synchroniser.push_back({u.numero, u.nom, u.ecrit, u.verrou.fd()});
}

bool synchroniser_fichiers() {
  const std::vector<fichier_provisoire> fichiers =
      std::exchange(registre_sorties().fichiers_a_synchroniser, {});
#if defined(SYNC_FILE_RANGE_WRITE)
  // Their writing to the disk started for all first (a drawing's when it was closed), then
  // waited for one by one: the journal of the file system is committed about once, not once a
  // file.
  for (const fichier_provisoire& f : fichiers)
    if (f.fd >= 0) sync_file_range(f.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
  bool fait = true;
  for (const fichier_provisoire& f : fichiers) {
    // A file without a descriptor kept (a drawing of the provisional folder, which the run made
    // and locked) is opened again, a link not followed, one at a time.
    const descripteur ouvert(
        f.fd >= 0 ? -1 : open(f.ecrit.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    const int fd = f.fd >= 0 ? f.fd : ouvert.fd();
    errno = 0;
    if (fd >= 0 && synchroniser(fd, code_panne(panne_simulee::synchronisation, f.nom.native()) != 0))
      continue;
    noter_echec(f.unite, f.nom, errno);
    fait = false;
  }
  return fait;
}

bool dessin_perdu() {
  const registre_unites& r = registre_sorties();
  if (r.dossier.provisoire.empty()) return false;
  for (const unite_echec& e : r.echecs)
    if (sous_dossier(e.fichier, r.dossier.dossier) || e.fichier == r.dossier.dossier) return true;
  return false;
}

namespace {

// The folder where the earlier outputs that cannot be put back are kept together, made at the
// first of them (`place` names it when the caller gave no name); empty, with the reason in
// errno, when it cannot be made.
const std::string& dossier_garde(const std::string& place) {
  registre_unites& r = registre_sorties();
  if (r.garde.empty())
    r.garde = creer_dossier_garde(r.base_garde.empty() ? place + ".precedent" : r.base_garde);
  return r.garde;
}

// Keeps the earlier entry `ancien` of the output `nom`, standing in `place`'s folder, in the
// folder of the earlier outputs under its own name: where it is kept; empty, with the reason
// in errno, when it cannot be.
std::string garder_precedent(const std::string& nom, const std::string& ancien,
                             const std::string& place) {
  const std::string& dossier = dossier_garde(place);
  if (dossier.empty()) return {};
  const std::string visible = dossier + "/" + nom.substr(debut_nom(nom));
  const pannes_garde pannes{code_panne(panne_simulee::garde_deplacement, nom),
                            code_panne(panne_simulee::garde_lien, nom)};
  return garder_sous_nom_visible(ancien, visible, pannes) ? visible : std::string();
}

// Keeps the earlier entry `ancien` of the output `nom`, which could not go back to its place
// `place` (for the reason `code`), in the folder of the earlier outputs, and tells it
// (`unites_non_retablies`), with whether the new output stands in that place.
void garder_non_retablie(const std::string& nom, int code, const std::string& ancien,
                         const std::string& place) {
  const std::string visible = garder_precedent(nom, ancien, place);
  struct stat etat = {};
  const bool en_place = lstat(place.c_str(), &etat) == 0;
  registre_sorties().non_retablies.push_back(
      {nom, code, visible, visible.empty() ? ancien : std::string{}, {}, en_place});
}

// Puts back the earlier entry of every output put in place so far, so that none replaces its
// earlier one (`unites_gardes`); an output without an earlier entry stays. An earlier entry
// that cannot be put back is kept in the folder of the earlier outputs, and the new output
// left in place (`garder_non_retablie`).
void reprendre_placees() {
  registre_unites& r = registre_sorties();
  for (sortie_placee& p : std::exchange(r.placees, {})) {
    if (retablir_entree(p.nouveau, p.place, p.ancien, code_panne(panne_simulee::echange, p.nom),
                        code_panne(panne_simulee::retablissement, p.nom))) {
      r.gardes.push_back(p.nom);
      continue;
    }
    garder_non_retablie(p.nom, errno, p.ancien, p.place);
  }
}

// Takes the place of the earlier entry `place` by `nouveau`, the earlier one locked first so
// that no other run takes it, once moved aside under a provisional name, for a leftover.
bool echanger_verrouille(const std::string& nom, const std::string& place, const std::string& nouveau,
                         int renommage, std::string& ancien, descripteur& verrou_ancien) {
  verrou_ancien = verrouiller_entree(place);
  return echanger_entrees(nouveau, place, ancien, code_panne(panne_simulee::echange, nom), renommage,
                          code_panne(panne_simulee::retablissement, nom));
}

// Puts the provisional entry `nouveau` of the output `nom` (written on `unite`, 0 for the
// drawing folder) in the place of the entry `place`, the earlier entry kept aside until every
// output is in place (`placees`); `verrou`, the lock of the new one, is let go once it stands
// in its place. When it cannot take
// that place, its failure is kept, it is removed, and every output put in place before is put
// back: the outputs in place stay those of one run; the earlier one of its own name stays
// (`unites_gardes`), or, when not `garder`, is removed (a drawing of a kept drawing folder,
// which the new notes would show). False then.
bool placer_entree(int unite, const std::string& nom, const std::string& place,
                   const std::string& nouveau, descripteur verrou, bool garder) {
  registre_unites& r = registre_sorties();
  r.a_synchroniser.insert(dossier_de(place));
  std::string ancien;
  descripteur verrou_ancien;
  struct stat etat = {};
  const bool precedent = lstat(place.c_str(), &etat) == 0;
  const int renommage = code_panne(panne_simulee::renommage, nom);
  errno = renommage;
  const bool fait = precedent
                        ? echanger_verrouille(nom, place, nouveau, renommage, ancien, verrou_ancien)
                        : errno == 0 && std::rename(nouveau.c_str(), place.c_str()) == 0;
  verrou.fermer();
  if (fait) {
    if (!ancien.empty())
      r.placees.push_back({unite, nom, place, nouveau, std::move(ancien), std::move(verrou_ancien)});
    if (r.crochet_placement) r.crochet_placement();
    return true;
  }
  const int code = errno;
  noter_echec(unite, nom, code, etape_echec::placement);
  std::error_code ec;
  std::filesystem::remove_all(nouveau, ec);
  reprendre_placees();
  if (!garder) {
    // A drawing of a kept drawing folder: the entry of its name goes (a link itself, not what it
    // leads to), wherever it stands.
    if (precedent && !S_ISDIR(etat.st_mode)) unlink((ancien.empty() ? place : ancien).c_str());
  } else if (!ancien.empty()) {
    garder_non_retablie(nom, code, ancien, place);  // could not even go back to its place
  } else if (precedent) {
    r.gardes.push_back(nom);
  }
  return false;
}

}  // namespace

void placer_sortie(unite_sortie& u, bool& refus) {
  if (u.remplace.empty()) return;
  const std::string remplace = std::exchange(u.remplace, {});
  const bool conserve = !u.abandonne && refus && u.precedent;
  if (u.abandonne || conserve) {
    unlink(u.ecrit.c_str());
    if (conserve) registre_sorties().gardes.push_back(u.nom.string());
    return;
  }
  if (!placer_entree(u.numero, u.nom.native(), remplace, u.ecrit, std::move(u.verrou),
                     !u.dessin_sur_place))
    refus = true;
}

void synchroniser_dossier() {
  const dossier_remplace& d = registre_sorties().dossier;
  if (d.provisoire.empty()) return;
  if (d.mode >= 0) chmod(d.provisoire.c_str(), static_cast<mode_t>(d.mode));
  const bool simulee = code_panne(panne_simulee::synchronisation, d.dossier) != 0;
  errno = 0;
  if (d.verrou.valide() ? !synchroniser(d.verrou.fd(), simulee)
                        : !synchroniser_chemin(d.provisoire.c_str(), O_RDONLY | O_DIRECTORY, simulee))
    noter_echec(0, d.dossier, errno);
}

namespace {

// Removes the provisional drawing folder `d`, this run's, its lock let go first: removing it then
// needs no more descriptors than its walk, even when the run has run short of them.
void retirer_dossier_provisoire(dossier_remplace& d) {
  d.verrou.fermer();
  std::error_code ec;
  std::filesystem::remove_all(d.provisoire, ec);
}

}  // namespace

void publier_dossier(bool& refus) {
  registre_unites& r = registre_sorties();
  dossier_remplace d = std::exchange(r.dossier, {});
  if (d.provisoire.empty()) return;
  if (refus && d.precedent) {
    retirer_dossier_provisoire(d);
    r.gardes.push_back(d.dossier);
    return;
  }
  if (!placer_entree(0, d.dossier, d.dossier, d.provisoire, std::move(d.verrou), true)) refus = true;
}

void abandonner_dossier() {
  dossier_remplace d = std::exchange(registre_sorties().dossier, {});
  if (!d.provisoire.empty()) retirer_dossier_provisoire(d);
}

void reunir_note_et_dessins(const std::vector<sortie_a_placer>& sorties) {
  registre_unites& r = registre_sorties();
  const auto trouver = [&sorties](int unite) {
    const auto it = std::find_if(sorties.begin(), sorties.end(),
                                 [unite](const sortie_a_placer& s) { return s.unite == unite; });
    return it == sorties.end() || !it->precedent ? nullptr : &*it;
  };
  const auto gardee = [&r](const std::string& nom) {
    const auto it = std::find_if(r.non_retablies.begin(), r.non_retablies.end(),
                                 [&nom](const unite_non_retablie& n) { return n.fichier == nom; });
    return it == r.non_retablies.end() || it->precedent.empty() ? std::string() : it->precedent;
  };
  const sortie_a_placer* note = trouver(unite_note_html);
  const sortie_a_placer* dessins = trouver(0);
  if (!note || !dessins) return;
  const std::string note_gardee = gardee(note->nom), dessins_garde = gardee(dessins->nom);
  if (note_gardee.empty() == dessins_garde.empty()) return;  // together, kept or in place
  // The other one stands in place, the earlier one: its new one never took the place, or was
  // put back.
  const sortie_a_placer& seule = note_gardee.empty() ? *note : *dessins;
  const std::string visible = garder_precedent(seule.nom, seule.place, seule.place);
  if (visible.empty()) return;
  std::erase(r.gardes, seule.nom);
  r.non_retablies.push_back(
      {seule.nom, 0, visible, {}, note_gardee.empty() ? dessins_garde : note_gardee});
}

namespace {

// `dossier` (a folder's name as `dossier_de` gives it) as an absolute path without its final
// "/", as a message names it.
std::string chemin_dossier(const std::string& dossier) {
  std::error_code ec;
  std::string chemin = std::filesystem::absolute(dossier, ec).lexically_normal().native();
  if (ec) chemin = dossier;
  while (chemin.size() > 1 && chemin.back() == '/') chemin.pop_back();
  return chemin;
}

}  // namespace

void synchroniser_dossiers_places() {
  registre_unites& r = registre_sorties();
  for (const std::string& dossier : r.a_synchroniser) {
    errno = 0;
    if (!synchroniser_chemin(dossier.c_str(), O_RDONLY | O_DIRECTORY,
                             code_panne(panne_simulee::synchronisation, dossier) != 0))
      noter_echec(0, chemin_dossier(dossier), errno, etape_echec::dossier);
  }
  r.a_synchroniser.clear();
}

// An earlier entry that cannot be removed is left under its hidden name, which the next run
// removes as a leftover once this run has ended (its lock then free): every output of this
// run is whole and in place, so it is no failure of the run.
void supprimer_anciennes() {
  for (const sortie_placee& p : std::exchange(registre_sorties().placees, {})) {
    std::error_code ec;
    if (code_panne(panne_simulee::suppression, p.nom) == 0 && unlink(p.ancien.c_str()) != 0)
      std::filesystem::remove_all(p.ancien, ec);
  }
}

namespace {

// A lock file of the outputs' places, with the identity of its folder: the order in which every
// run takes them.
struct cle_verrou {
  dev_t appareil = 0;
  ino_t inode = 0;
  std::string nom;
  std::string chemin;
  auto rang() const { return std::tie(appareil, inode, nom); }
};

// Says on standard error, once the console's lines are out, that the run waits for the lock
// file `chemin`.
void annoncer_attente(const std::string& chemin) {
  unite_vider(unite_console);
  std::fflush(stdout);
  std::fprintf(stderr,
               "ATTENTION : un autre calcul met ses sorties en place (verrou %s) : ce calcul attend "
               "qu'il ait fini ; un signal SIGINT, SIGTERM ou SIGHUP l'arrete sans rien remplacer\n",
               chemin.c_str());
  std::fflush(stderr);
}

// What taking one lock file came to.
enum class prise_verrou {
  tenu,          // held, under its name
  inutilisable,  // not a lock file this run can use (reason in the code)
  arretee,       // a stop signal came while another run held it
  impossible,    // it could not be opened for want of descriptors or memory (failure kept)
};

// Takes the lock file `c`, waiting while another run holds it, as `prendre_verrous` says; the
// reason it cannot be used in `code` (out). `annonce` is the lock file whose wait the run has
// said on standard error, empty before any wait.
prise_verrou prendre_verrou(const cle_verrou& c, std::vector<verrou_sortie>& verrous,
                            std::string& annonce, int& code) {
  registre_unites& r = registre_sorties();
  descripteur f;
  bool cree = false;
  for (;;) {
    if (!f.valide()) {
      errno = code_panne(panne_simulee::creation, c.chemin);
      if (errno == 0) f = ouvrir_verrou(c.chemin, cree, r.crochet_verrou_existant);
      if (!f.valide()) {
        code = errno;
        if (!faute_de_ressources(code)) return prise_verrou::inutilisable;
        noter_echec(0, c.chemin, code, etape_echec::verrou);
        return prise_verrou::impossible;
      }
    }
    if (verrouiller(f.fd())) {
      // Removed by the run that held it once done: the lock is then the file now of that name.
      if (toujours_nomme(f.fd(), c.chemin)) {
        verrous.push_back({c.chemin, std::move(f), cree});
        return prise_verrou::tenu;
      }
      f.fermer();
      continue;
    }
    if (errno != EWOULDBLOCK) {
      // No lock here (a file system without locks): the file removed when this run made it.
      code = errno;
      if (cree && toujours_nomme(f.fd(), c.chemin)) unlink(c.chemin.c_str());
      return prise_verrou::inutilisable;
    }
    // A run already stopped by a signal waits for no other: said as a stop before the wait.
    if (arret_signal_recu() != 0) {
      r.attente_arretee = true;
      r.arret_avant_attente = annonce.empty();
      r.verrou_attendu = c.chemin;
      return prise_verrou::arretee;
    }
    if (annonce != c.chemin) annoncer_attente(c.chemin);
    annonce = c.chemin;
    if (r.crochet_attente) r.crochet_attente(c.chemin);
    if (arret_signal_recu() != 0) {
      r.attente_arretee = true;
      r.verrou_attendu = c.chemin;
      return prise_verrou::arretee;
    }
    // A tenth of a second, cut short by a signal.
    const timespec pause = {0, 100'000'000};
    nanosleep(&pause, nullptr);
  }
}

}  // namespace

prise_verrous prendre_verrous(const std::vector<std::string>& places,
                              std::vector<verrou_sortie>& verrous) {
  std::vector<cle_verrou> cles;
  for (const std::string& place : places) {
    std::string chemin = chemin_verrou(place);
    struct stat dossier = {};
    if (stat(dossier_de(chemin).c_str(), &dossier) != 0) continue;  // nothing can be put there
    cles.push_back(
        {dossier.st_dev, dossier.st_ino, chemin.substr(debut_nom(chemin)), std::move(chemin)});
  }
  // Each lock once, in the same order for every run: none waits for a lock it holds, nor two
  // runs for each other.
  const auto ranger = [&cles] {
    std::sort(cles.begin(), cles.end(),
              [](const cle_verrou& a, const cle_verrou& b) { return a.rang() < b.rang(); });
    cles.erase(
        std::unique(cles.begin(), cles.end(),
                    [](const cle_verrou& a, const cle_verrou& b) { return a.rang() == b.rang(); }),
        cles.end());
  };
  ranger();
  cles.reserve(2 * cles.size());
  for (std::size_t i = 0, n = cles.size(); i < n; ++i) {
    std::string chemin = chemin_verrou_bis(cles[i].chemin);
    cles.push_back(
        {cles[i].appareil, cles[i].inode, chemin.substr(debut_nom(chemin)), std::move(chemin)});
  }
  ranger();
  std::string annonce;
  std::vector<std::pair<const cle_verrou*, int>> inutilisables;
  for (const cle_verrou& c : cles) {
    int code = 0;
    switch (prendre_verrou(c, verrous, annonce, code)) {
      case prise_verrou::tenu: break;
      case prise_verrou::inutilisable: inutilisables.emplace_back(&c, code); break;
      case prise_verrou::arretee: return prise_verrous::arretee;
      case prise_verrou::impossible: return prise_verrous::impossible;
    }
  }
  if (inutilisables.empty()) return prise_verrous::prises;
  // A place of which neither lock file could be used goes in place unprotected, said.
  registre_unites& r = registre_sorties();
  const auto code_de = [&inutilisables](const std::string& chemin) {
    for (const auto& [c, code] : inutilisables)
      if (c->chemin == chemin) return code;
    return -1;
  };
  for (const std::string& place : places) {
    const std::string verrou = chemin_verrou(place), bis = chemin_verrou_bis(verrou);
    const int code = code_de(verrou), code_bis = code_de(bis);
    if (code < 0 || code_bis < 0) continue;
    const bool dit = std::any_of(r.sans_verrou.begin(), r.sans_verrou.end(),
                                 [&verrou](const sortie_sans_verrou& s) { return s.verrou == verrou; });
    if (!dit) r.sans_verrou.push_back({verrou, code, bis, code_bis});
  }
  return prise_verrous::prises;
}

void rendre_verrous(std::vector<verrou_sortie>& verrous) {
  for (verrou_sortie& v : verrous) {
    // Removed only when this run made it, or when it is an empty one of the program's (a
    // killed run's): a user's file of that name stays as it is.
    if ((v.cree || verrou_du_programme(v.fd.fd())) && toujours_nomme(v.fd.fd(), v.chemin))
      unlink(v.chemin.c_str());
    v.fd.fermer();
  }
  verrous.clear();
}
