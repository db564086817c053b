// Putting the outputs of a run in place: the provisional files and folder synced, each
// exchanged with its earlier entry, put back when another cannot take its place, and the
// earlier entries removed at the end.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "base/fichiers_provisoires.h"
#include "base/unites_interne.h"

void a_synchroniser(const unite_sortie& u) {
  registre_sorties().fichiers_a_synchroniser.push_back({u.numero, u.nom, u.ecrit, u.verrou.fd()});
}

bool synchroniser_fichiers() {
  const std::vector<fichier_provisoire> fichiers =
      std::exchange(registre_sorties().fichiers_a_synchroniser, {});
  // A file without a descriptor kept (a drawing of the provisional folder, which the run made
  // and locked) is opened again, a link not followed.
  std::vector<descripteur> ouverts;
  ouverts.reserve(fichiers.size());
  for (const fichier_provisoire& f : fichiers)
    ouverts.emplace_back(
        f.fd >= 0 ? -1 : open(f.ecrit.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
#if defined(SYNC_FILE_RANGE_WRITE)
  // Their writing to the disk started for all first, then waited for one by one: the journal
  // of the file system is committed about once, not once a file.
  for (std::size_t i = 0; i < fichiers.size(); ++i)
    sync_file_range(fichiers[i].fd >= 0 ? fichiers[i].fd : ouverts[i].fd(), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
  bool fait = true;
  for (std::size_t i = 0; i < fichiers.size(); ++i) {
    const fichier_provisoire& f = fichiers[i];
    const int fd = f.fd >= 0 ? f.fd : ouverts[i].fd();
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

// Puts back the earlier entry of every output put in place so far, so that none replaces its
// earlier one (`unites_gardes`); an output without an earlier entry stays. An earlier entry
// that cannot be put back is given a visible name, and the new output left in place
// (`unites_non_retablies`).
void reprendre_placees() {
  registre_unites& r = registre_sorties();
  for (sortie_placee& p : std::exchange(r.placees, {})) {
    if (retablir_entree(p.nouveau, p.place, p.ancien, code_panne(panne_simulee::echange, p.nom),
                        code_panne(panne_simulee::retablissement, p.nom))) {
      r.gardes.push_back(p.nom);
      continue;
    }
    const int code = errno;
    const std::string visible = garder_sous_nom_visible(p.ancien, p.place);
    r.non_retablies.push_back({p.nom, code, visible, visible.empty() ? p.ancien : std::string{}});
  }
}

// Takes the place of the earlier entry `place` by `nouveau`, the earlier one locked first so
// that no other run takes it, once moved aside under a provisional name, for a leftover.
bool echanger_verrouille(const std::string& nom, const std::string& place, const std::string& nouveau,
                         int renommage, std::string& ancien, descripteur& verrou_ancien) {
  verrou_ancien = verrouiller_entree(place);
  return echanger_entrees(nouveau, place, ancien, code_panne(panne_simulee::echange, nom), renommage);
}

// Puts the provisional entry `nouveau` of the output `nom` (written on `unite`, 0 for the
// drawing folder) in the place of the entry `place`, the earlier entry kept aside until every
// output is in place (`placees`) with `verrou`, the lock of the new one. When it cannot take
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
  if (fait) {
    if (!ancien.empty())
      r.placees.push_back(
          {unite, nom, place, nouveau, std::move(ancien), std::move(verrou), std::move(verrou_ancien)});
    if (r.crochet_placement) r.crochet_placement();
    return true;
  }
  noter_echec(unite, nom, errno, etape_echec::placement);
  std::error_code ec;
  std::filesystem::remove_all(nouveau, ec);
  reprendre_placees();
  if (precedent && garder) r.gardes.push_back(nom);
  if (precedent && !garder && S_ISREG(etat.st_mode)) unlink(place.c_str());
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

void publier_dossier(bool& refus) {
  registre_unites& r = registre_sorties();
  dossier_remplace d = std::exchange(r.dossier, {});
  if (d.provisoire.empty()) return;
  if (refus && d.precedent) {
    std::error_code ec;
    std::filesystem::remove_all(d.provisoire, ec);
    r.gardes.push_back(d.dossier);
    return;
  }
  if (!placer_entree(0, d.dossier, d.dossier, d.provisoire, std::move(d.verrou), true)) refus = true;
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

std::vector<descripteur> verrouiller_dossiers(const std::set<std::string>& dossiers) {
  std::vector<descripteur> verrous;
  for (const std::string& dossier : dossiers) {
    descripteur d(open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!d.valide()) continue;
    int retour = 0;
    do {
      retour = flock(d.fd(), LOCK_EX);
    } while (retour != 0 && errno == EINTR);
    if (retour == 0) verrous.push_back(std::move(d));
  }
  return verrous;
}
