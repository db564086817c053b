#pragma once
// Character and text operations on the reader's buffers, and the number decoders.
//
// Letters are the ASCII letters only: accented Latin-1 letters are neither letters
// nor digits and are never changed by case conversion. Zones are given as string
// views (their length is the zone length); positions in results are 1-based.

#include <span>
#include <string>
#include <string_view>
#include <vector>

/// True for the digits 0 to 9.
bool lxs_un_chiffre(char caract);
/// True for A to Z and a to z.
bool lxs_une_lettre(char caract);
/// True for A to Z.
bool lxs_une_lettre_maj(char caract);
/// True for a to z.
bool lxs_une_lettre_min(char caract);
/// The character, a to z turned into A to Z.
char lxs_c_majuscule(char caract);
/// The character, A to Z turned into a to z.
char lxs_c_minuscule(char caract);

/// zone2[i] = upper case of zone1[i] for the `lg` first characters; zone2 may be zone1.
void lxs_z_majuscule(const char* zone1, int lg, char* zone2);
/// zone2[i] = lower case of zone1[i] for the `lg` first characters; zone2 may be zone1.
void lxs_z_minuscule(const char* zone1, int lg, char* zone2);
/// Copies the `lzon1` first characters of zone1 into zone2, then blanks zone2 up to `lmax2`.
void lxs_mouvement_car(const char* zone1, int lzon1, int lmax2, char* zone2);

/// Characters before the first blank among the first `lmax`; `lmax` when none, 0 when lmax < 1.
int lxs_longueur_zone(std::string_view zone, int lmax);
/// `lmax` less the trailing blanks among the first `lmax` characters (0 for an all-blank zone).
int lxs_longueur_ligne(std::string_view ligne, int lmax);
/// Splits the first `llign` characters into blank-separated words: their 1-based starts and lengths.
void lxs_comptage_zones(std::string_view ligne, int llign, int& nzones, std::vector<int>& dzones,
                        std::vector<int>& lzones);
/// True when the first `lg` characters of chain1 come before those of chain2 (by code 0 to 255).
bool lxs_llt_rapide(std::string_view chain1, std::string_view chain2, int lg);
/// True when the first `lg` characters of chain1 come after those of chain2.
bool lxs_lgt_rapide(std::string_view chain1, std::string_view chain2, int lg);

/// 1-based position of the first element equal to `entier`, 0 when none.
int lxs_rang_entier(int entier, std::span<const int> liste);
/// True when `entier` is in the list, `rang` receiving its position; `rang` unchanged otherwise.
bool lxs_entier_ds_liste(int entier, std::span<const int> liste, int& rang);
/// 1-based position of the first string equal to `zone` (blank-padded comparison), 0 when none.
int lxs_rang_ds_liste(std::string_view zone, std::span<const std::string> liste);
/// True when `zone` is in the list, `rang` receiving its position; `rang` unchanged otherwise.
bool lxs_zone_ds_liste(std::string_view zone, std::span<const std::string> liste, int& rang);
/// True when `par` occurs in `nom`, `rang` receiving its first 1-based position; false when
/// either is empty or `par` is longer than `nom`.
bool lxs_particule_ds_nom(std::string_view nom, std::string_view par, int& rang);

/// True for a valid name: a letter, then letters, digits and single underscores, not ending in "_".
bool lxs_nom_ok(std::string_view nom);
/// Replaces the first `psel` of nom1 by `psub` into nom2 of `lmax` characters; `erreur` set when
/// `psel` does not occur or the result exceeds `lmax` (nom2 is then unchanged).
void lxs_remp_particule(std::string_view nom1, std::string_view psel, std::string_view psub, int lmax,
                        std::string& nom2, bool& erreur);
/// Classifies the whole zone: `type` 1 integer, 2 real, 3 double, 4 name; `erreur` set otherwise.
void lxs_quel_terme(std::string_view zone, int& type, bool& erreur);

/// Decodes a signed integer up to 2147483647; `erreur` set on failure (`entier` meaningless then).
void lxs_decodage_entier(std::string_view zone, int& entier, bool& erreur);
/// Decodes a real of at most 17 characters and exponent 25, rounded to single precision;
/// `erreur` set on failure or beyond the single range (`reels` unchanged then).
void lxs_decodage_reel_s(std::string_view zone, float& reels, bool& erreur);
/// Decodes a real of at most 24 characters and exponent 286 in double precision;
/// `erreur` set on failure (`reeld` unchanged then).
void lxs_decodage_reel_d(std::string_view zone, double& reeld, bool& erreur);

constexpr int lxs_lmax_reel_s = 17;
constexpr int lxs_lmax_reel_d = 24;
constexpr int lxs_emax_reel_s = 25;
constexpr int lxs_emax_reel_d = 286;
constexpr int lxs_entier_max = 2147483647;
