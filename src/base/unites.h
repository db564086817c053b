#pragma once
// Numbered input/output units.
//
// Every output channel of a run is a unit number held in one registry: 6 standard
// output, 8 error file, 9 text note, 10 HTML note, 99 kernel trace, 50 the data file
// (an input unit). Writing to a unit that is not connected does nothing, so a writer
// never has to ask whether its channel is open.
//
// A file the run writes and cannot (disk full, file too large, folder removed) is never
// lost silently: the layer checks the result of every open for writing, of every write
// of a buffer and of every close, and keeps the name of each file that failed with the
// system's reason (`unites_echecs`). A unit whose write failed is written no more. The
// main program reports those failures and ends the run with status 1.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

constexpr int unite_console = 6;
constexpr int unite_erreurs = 8;
constexpr int unite_note_texte = 9;
constexpr int unite_note_html = 10;
constexpr int unite_donnees = 50;
constexpr int unite_trace = 99;

/// Opens `fichier` for writing on `unite` (replacing it, or appending when `ajouter`),
/// closing what the unit held before; with `taille_tampon` > 0 the file is written through
/// a buffer of that many bytes (the kernel trace writes megabytes in short lines), flushed
/// when it fills, when the unit is closed or flushed, and before a fatal stop. Returns false
/// when the file cannot be opened; the unit is then not connected and the failure is kept
/// in `unites_echecs`.
bool unite_ouvrir_ecriture(int unite, const std::filesystem::path& fichier, bool ajouter = false,
                           std::size_t taille_tampon = 0);

/// Opens on `unite` a file that is to replace `fichier` only once written: the unit writes a
/// new file beside it under a provisional, hidden name (".name.vok-provisoire-xxxxxx", see
/// `fichiers_provisoires.h`), created exclusively, locked and written through the descriptor
/// of its creation, which takes the place of `fichier` when the files are closed
/// (`unites_fermer_fichiers`), so that the earlier `fichier` stays whole until then (a run
/// killed before leaves it as it was). The provisional files of `fichier` that runs which
/// have ended left (their lock free) are removed first. A link `fichier` is kept: the file it leads to
/// is the one replaced, its provisional file made beside it. An earlier file keeps its permissions, and
/// one that cannot be opened for writing (read-only) is refused. Where the folder refuses the
/// provisional file (EACCES, EPERM) but the earlier file can be written, that file is written in place,
/// as `unite_ouvrir_ecriture` writes it, and the fact kept in `unites_sur_place`. Anything but a file (a
/// device, a folder) is opened as `unite_ouvrir_ecriture` opens it. Failures are kept under `fichier` in
/// `unites_echecs`, and false returned; `taille_tampon` as for `unite_ouvrir_ecriture`.
bool unite_ouvrir_remplacement(int unite, const std::filesystem::path& fichier,
                               std::size_t taille_tampon = 0);

/// Closes `unite` without letting its provisional file replace anything: the file is
/// removed, the earlier one left as it was (a run stopped before its notes are begun).
/// Closes the unit as `unite_fermer` does when it was not opened for a replacement.
void unite_abandonner(int unite);

/// Makes a new empty folder beside `dossier` under a provisional, hidden name, with the mode
/// of the earlier folder: the files then opened for writing under `dossier` are written in it
/// (and named under `dossier` in every report), each with the mode of the earlier file of its
/// name, and it takes the place of `dossier` when the files are closed
/// (`unites_fermer_fichiers`), whatever stood there being removed (a link only, not what it
/// leads to). The provisional folders of `dossier` that runs which have ended left, holding
/// nothing but drawings, are removed first. An earlier folder that cannot be replaced whole (a
/// mount point, one holding entries that cannot be removed, or one beside which no folder can
/// be made while it can be written into) is kept, and the files opened under it written
/// into it, each replacing only the earlier file of its name as `unite_ouvrir_remplacement`
/// does (a drawing that cannot be written removes the earlier one of its name, which the new
/// notes would show); the provisional drawings that ended runs left in it are removed; the
/// fact is kept in `unites_sur_place`. False, with the system's reason in errno,
/// when no provisional folder can be made.
bool unites_remplacer_dossier(const std::filesystem::path& dossier);

/// `nom` as an absolute path with every link followed, a last link that leads to no file yet
/// included (where a write through it would create the file); the path as it stands, made
/// absolute, when a link cannot be read or the links loop.
std::filesystem::path chemin_reel(const std::filesystem::path& nom);

/// Opens `fichier` for reading on `unite`. Returns false when it cannot be opened, with the
/// system's reason in errno (EISDIR for a folder).
bool unite_ouvrir_lecture(int unite, const std::filesystem::path& fichier);

/// What reading a file whole into memory came to (`unite_ouvrir_lecture_entiere`).
enum class lecture_entiere {
  lue,          ///< read whole, as the file stood at one moment
  impossible,   ///< it could not be opened or read: the system's reason in errno (EISDIR for a folder)
  trop_grande,  ///< it holds more bytes than the limit: nothing is kept
  changeante,   ///< it changed while it was read, at each try: nothing is kept
};

/// Reads `fichier` whole into memory of its own (pages mapped apart from the heap, given back
/// when the unit is closed), then connects `unite` to that copy, so that whatever
/// the file becomes while the run goes on (rewritten in place by a copy or an editor, cut,
/// grown) the unit reads it as it stood when it was read. A file of more than `taille_max`
/// bytes is refused, a regular file before anything is read; anything else (a pipe, a
/// device) once `taille_max` bytes have come, so that a hostile input never takes more memory
/// than that. A regular file is read again, up to three times in all, when its size or times
/// changed while it was read, so that the copy never mixes two versions. For want of
/// descriptors or memory the failure is kept as `unite_ouvrir_lecture` keeps it.
lecture_entiere unite_ouvrir_lecture_entiere(int unite, const std::filesystem::path& fichier,
                                             std::uint64_t taille_max);

/// Opens a new temporary file for writing on `unite`, closing what the unit held before;
/// the file is removed when the unit is closed. Returns false when it cannot be created.
bool unite_ouvrir_temporaire(int unite);

/// Connects `unite` to a stream owned by the caller (standard output, or a string
/// stream in tests). The stream must outlive the connection.
void unite_connecter(int unite, std::ostream& flux);

/// Connects `unite` to an input stream owned by the caller (tests read data texts so).
void unite_connecter_lecture(int unite, std::istream& flux);

/// Closes the file of `unite`, or forgets the caller's stream; does nothing when the
/// unit is not connected.
void unite_fermer(int unite);

/// True when `unite` is connected for writing.
bool unite_connectee(int unite);

/// True when `unite` is connected neither for writing nor for reading.
bool unite_libre(int unite);

/// Goes back to the start of input unit `unite`, clearing its end-of-file state. Returns
/// false when the unit is not connected for reading or cannot be repositioned.
bool unite_rembobiner(int unite);

/// Writes `texte` and a line end on `unite`; does nothing when the unit is not connected.
void unite_ecrire_ligne(int unite, std::string_view texte);

/// Writes `texte` on `unite` without ending the line, so that the next write continues
/// it; does nothing when the unit is not connected.
void unite_ecrire_sans_fin_ligne(int unite, std::string_view texte);

/// Writes a record of exactly `largeur` characters: `texte` cut or padded with blanks.
void unite_ecrire_enregistrement(int unite, std::string_view texte, std::size_t largeur);

/// Reads the next line of input unit `unite` into `ligne`, without its line end (a
/// carriage return before the line feed is dropped too, so CRLF files read like LF
/// files). Returns false at the end of the file or when the unit is not connected.
bool unite_lire_ligne(int unite, std::string& ligne);

/// Reads the rest of input unit `unite` into `contenu`, as it stands. Returns false when
/// the unit is not connected for reading.
bool unite_lire_tout(int unite, std::string& contenu);

/// Reads the next piece of the current line of input unit `unite` into `morceau`: at most
/// `lg_max` characters, fewer when the line ends first. The line end is consumed and a
/// carriage return just before it dropped, as by `unite_lire_ligne`. `fin_ligne` (out) is
/// true when the piece ends its line (or the file); otherwise the next call goes on with
/// the same line. A long line is thus read in pieces of bounded size, never held whole.
/// Returns false, with an empty piece, at the end of the file or when the unit is not
/// connected.
bool unite_lire_morceau_ligne(int unite, std::string& morceau, std::size_t lg_max, bool& fin_ligne);

/// Skips the rest of the current line of input unit `unite` without storing it, up to and
/// including its line end; does nothing when the last read ended a line.
void unite_sauter_fin_ligne(int unite);

/// True when the last read of input unit `unite` failed on an input error rather than at the
/// end of the file; false when the unit is not connected.
bool unite_erreur_lecture(int unite);

/// Flushes every connected output unit.
void unites_vider();

/// Flushes output unit `unite`, so that a write failure still held in its buffer is known
/// (`unites_echecs`); does nothing when the unit is not connected.
void unite_vider(int unite);

/// Closes every output unit connected to a file, so that the result of its last writes
/// is known, each file and the folder synced to the disk; then puts each provisional file and
/// the provisional folder in the place of what they replace, the signals SIGINT, SIGTERM and
/// SIGHUP held back meanwhile and the lock files of their places (`chemin_verrou`,
/// `chemin_verrou_bis`) held against other runs doing the same, so that the outputs in place are
/// always those of one run. The lock files are taken once each, in one order for every run, and
/// removed once the outputs are in place when the run made them or they are empty ones of the
/// program's; a run that finds one held waits for it, says so on standard error, and stops
/// without putting anything in place at the first of those signals, or at once when one had
/// stopped it before (`unites_attente_arretee`); a lock file that cannot be used (a folder or a
/// link of its name, a file the run may not open, no locks on that file system) is passed over,
/// and where neither of a place's can be used the outputs go in place unprotected
/// (`unites_sans_verrou`); nothing is removed on the strength of such a lock. When a lock file
/// cannot even be opened for want of descriptors or memory, nothing replaces an earlier output.
/// An incomplete run (`unites_marquer_incomplet`) puts nothing in place where another run has put
/// an output in one of its places since it opened it (`unites_supplantees`). Each earlier entry is
/// locked before it is moved aside under a provisional name, so that no other run takes it
/// for a leftover. When one of them could not be written whole, or cannot take its place,
/// none replaces an earlier one: each earlier one stays or is put back as it was
/// (`unites_gardes`), the provisional one is removed; one that cannot be put back is kept
/// under a visible name (`unites_non_retablies`); one without an earlier one is put in place
/// as far as it was written. The earlier ones replaced are removed last; one that cannot be is
/// left under its hidden name, no failure. The units connected to the caller's streams stay
/// connected.
void unites_fermer_fichiers();

/// An output written where it stands rather than replaced: its name and the reason (errno)
/// why it could not be replaced (the folder refused the provisional file, or the folder is a
/// mount point).
struct unite_sur_place {
  std::string fichier;
  int code = 0;
};

/// The outputs written in place since the last reset, in the order they were opened.
const std::vector<unite_sur_place>& unites_sur_place();

/// The earlier outputs kept, not replaced, because an output of the run could not be written
/// or put in place (`unites_fermer_fichiers`), by their names as opened.
const std::vector<std::string>& unites_gardes();

/// An output of the run left in place because its earlier one could not be put back when
/// another output could not take its place: its name as opened, the reason (errno), and the
/// visible name under which the earlier one is kept (in the folder `unites_fixer_dossier_garde`
/// names), or, when none could be given, the hidden name where it stands (`cache`). Or, with
/// `avec` given, an earlier output that stood in place and was moved beside the earlier output
/// kept as `avec` (the HTML note and its drawing folder), so that each note shows its own
/// drawings: no output of that name is then in place, and `code` is 0. `en_place` is false when
/// the new output does not stand in place either (the renames back refused too).
struct unite_non_retablie {
  std::string fichier;
  int code = 0;
  std::string precedent;
  std::string cache;
  std::string avec;
  bool en_place = true;
};

/// The outputs left in place so since the last reset.
const std::vector<unite_non_retablie>& unites_non_retablies();

/// Names `base` the folder where the earlier outputs that cannot be put back are kept together
/// (`base`, else `base-2`, `base-3`, ...: `creer_dossier_garde`), each under its own name, so
/// that an HTML note kept there shows its own drawings. Without it, the folder is named after
/// the first such output, followed by ".precedent". Forgotten by `unites_reinitialiser`.
void unites_fixer_dossier_garde(const std::string& base);

/// An entry that a run leaves because no lock could prove it the leftover of a run that has
/// ended (a file system without locks, or a lock refused for another reason): its path and the
/// reason (errno).
struct entree_laissee {
  std::string chemin;
  int code = 0;
};

/// The hidden entries left so since the last reset, in the order they were met.
const std::vector<entree_laissee>& unites_laissees();

/// True when a signal stopped the run while it waited for another run putting outputs in the
/// same places (`unites_fermer_fichiers`), or when it had stopped the run before and another
/// run held their lock: none of its outputs that replace earlier ones took their place, the
/// earlier ones stand as they were.
bool unites_attente_arretee();

/// True when the signal of `unites_attente_arretee` had come before the run began to wait: the
/// run found the lock held and waited not at all.
bool unites_arret_avant_attente();

/// The lock file that another run held when a signal stopped the run (`unites_attente_arretee`).
const std::string& unites_verrou_attendu();

/// A place whose outputs went in place with no lock file to keep another run of the same data
/// file away: its two lock files (`chemin_verrou`, `chemin_verrou_bis`) and why each could not
/// be used (errno: EISDIR a folder of that name, ELOOP a symbolic link, EEXIST another kind of
/// entry, else the system's reason, such as EACCES for another user's file it may not open, or
/// ENOLCK on a file system without locks).
struct sortie_sans_verrou {
  std::string verrou;
  int code = 0;
  std::string verrou_bis;
  int code_bis = 0;
};

/// The places put in place so since the last reset.
const std::vector<sortie_sans_verrou>& unites_sans_verrou();

/// The line that reports `s` on standard error, in ASCII: both lock files and their reasons.
std::string unite_texte_sans_verrou(const sortie_sans_verrou& s);

/// Marks the run incomplete (stopped by a signal, a command error or any other stop before its
/// normal end): when its files are closed, its outputs then replace no earlier ones if another
/// run has put an output in one of their places since they were opened
/// (`unites_supplantees`). A complete run replaces the outputs in place whoever put them there.
void unites_marquer_incomplet();

/// True when the outputs of an incomplete run were not put in place because another run had put
/// its own in place since they were opened: every output in place stays as it is.
bool unites_supplantees();

/// True when `unite` replaces an earlier file and could not be written whole: the earlier file
/// is kept as it is when the files are closed.
bool unite_garde_precedent(int unite);

/// The step of the write path that failed.
enum class etape_echec {
  ecriture,   ///< the file could not be opened, written, synced or closed
  placement,  ///< the new output, written whole, could not take the place of its name
  dossier,    ///< the folder where outputs were put in place could not be synced
  lecture,    ///< a file the notes copy could not be opened, for want of descriptors or memory
  verrou,     ///< the lock file of the outputs could not be opened, for want of descriptors or memory
};

/// A file that could not be written: its unit, its name as it was opened (empty for
/// standard output; the folder's path for `etape_echec::dossier`), the system's error number
/// (errno) and the step that failed.
struct unite_echec {
  int unite = 0;
  std::string fichier;
  int code = 0;
  etape_echec etape = etape_echec::ecriture;
};

/// The files that could not be written since the last reset, each once, in the order of
/// their first failure: an open for writing that failed, a write, flush or close that did
/// not go through, a file no longer in its folder when it was closed, a provisional file or
/// folder that could not take its place (under the name it was to take); standard output
/// too, when a write of the console unit to it failed.
const std::vector<unite_echec>& unites_echecs();

/// Flushes the console unit and, when the console writes on it, standard output; a write
/// that did not go through, now or before, is kept in `unites_echecs` as the failure of
/// standard output.
void unites_vider_sortie_standard();

/// The line that reports `echec` on standard error, in ASCII: the file's name (or
/// standard output) and the system's reason.
std::string unite_texte_echec(const unite_echec& echec);

/// Closes every file (the provisional ones and folder put in place, as by
/// `unites_fermer_fichiers`), forgets the failures and the simulated ones and connects unit 6
/// to standard output again (start of a run, tests).
void unites_reinitialiser();

/// What a simulated failure of the write path strikes.
enum class panne_simulee {
  creation,           ///< the making of the provisional file or folder that is to replace the
                      ///< name, or of the lock file of that name
  ouverture,          ///< the open for writing of the earlier file itself, or of an output written
                      ///< as it is named (the trace, a drawing)
  ecriture,           ///< a write of the file, once the given number of bytes went through
  placement,          ///< the earlier folder of the name taken as one that cannot be replaced whole
                      ///< (for `code`), or, with EMFILE or ENOMEM, as one that could not be looked
                      ///< through
  synchronisation,    ///< the sync to the disk of the provisional file or folder, or of the folder
                      ///< where it took the place of the name: a pipe is synced in its place, so
                      ///< that the system's own call fails (EINVAL, whatever `code`)
  echange,            ///< the exchange of the provisional file or folder with the earlier entry
  renommage,          ///< the rename of the provisional file or folder onto the name
  retablissement,     ///< the putting back of the earlier entry when another output failed, or
                      ///< when its own new one could not take its place
  suppression,        ///< the removal of the earlier entry once the new one took its place
  verrouillage,       ///< every lock of an entry or lock file, whatever its name (`fin_nom` "")
  sans_ecraser,       ///< the rename that replaces nothing of `deplacer_sans_ecraser`, by the
                      ///< name moved (EINVAL: a file system without it)
  lien_sans_ecraser,  ///< the link that moves a file in its place, by the name moved
  garde_deplacement,  ///< the move of an earlier output into the folder where it is kept
  garde_lien,         ///< the links made in place of that move
};

/// Test seam: `crochet` is called, the stop signals held back, after each output put in place
/// by `unites_fermer_fichiers` (a signal sent from it is handled after the last); null for
/// none. Forgotten by `unites_reinitialiser`.
void unites_fixer_crochet_placement(void (*crochet)());

/// Test seam: `crochet` is called with the name of each provisional file just after its
/// exclusive creation, before anything is written to it (another process could then change
/// the name); null for none. Forgotten by `unites_reinitialiser`.
void unites_fixer_crochet_creation(void (*crochet)(const std::string& provisoire));

/// Test seam: `crochet` is called with the path of a lock file each time the run, waiting for it
/// (`unites_fermer_fichiers`), finds it held by another: at the first try, then every tenth of a
/// second, before it looks whether a stop signal came; null for none. Forgotten by
/// `unites_reinitialiser`.
void unites_fixer_crochet_attente(void (*crochet)(const std::string& verrou));

/// Test seam: `crochet` is called with the path of a lock file of the outputs each time the run
/// finds it made already, between its refused creation and its open (its holder may remove it
/// then); null for none. Forgotten by `unites_reinitialiser`.
void unites_fixer_crochet_verrou_existant(void (*crochet)(const std::string& verrou));

/// Test seam: `crochet` is called with the name of each provisional file made for a
/// replacement, between its exclusive creation and its lock (another run's cleaner could then
/// take it); null for none. Forgotten by `unites_reinitialiser`.
void unites_fixer_crochet_avant_verrou(void (*crochet)(const std::string& provisoire));

/// Test seam: `crochet` is called with the path of each leftover of an ended run once the run
/// holds its lock, before it checks the name again and removes it; null for none. Forgotten by
/// `unites_reinitialiser`.
void unites_fixer_crochet_nettoyage(void (*crochet)(const std::string& reste));

/// Test seam: `crochet` is called with the output's name each time a provisional name is drawn
/// for it (`nom_provisoire`); where it returns a name not empty, that name is drawn instead, so
/// that a test can make two draws meet; null for none. Forgotten by `unites_reinitialiser`.
void unites_fixer_crochet_nom_provisoire(std::string (*crochet)(const std::string& fichier));

/// Test seam: from now on, `quoi` fails with `code` for every file or folder whose name ends
/// with `fin_nom`; a write lets `octets` bytes of the file through first. Forgotten by
/// `unites_reinitialiser`, so that a test sets it just before the run.
void unites_simuler_panne(panne_simulee quoi, std::string fin_nom, int code, std::uint64_t octets = 0);
