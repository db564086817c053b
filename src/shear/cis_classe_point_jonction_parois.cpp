/*
 * Lists one junction point on the console as labelled lines; a wall definition calls it for each
 * of its points, once its walls are written.
 */
#include "shear/cis_classe_point_jonction_parois.h"

#include "base/ligne_libre.h"
#include "base/unites.h"

void cis_point_jonction_parois::cis_editer_point_jonction_parois() const {
  ecrire_ligne_libre(unite_console, ligne_libre()
                                        << "Numero point......................:" << m_no_externe_point);
  ecrire_ligne_libre(unite_console, ligne_libre() << "Coordonnee Y......................:" << m_y);
  ecrire_ligne_libre(unite_console, ligne_libre() << "Coordonnee Z......................:" << m_z);
  // Without this test, a point listed before its sectorial area is set would show the not-set
  // marker.
  if (est_renseigne_double(m_aire_sectorielle_principale))
    ecrire_ligne_libre(unite_console, ligne_libre() << "Aire_Sectorielle_Principale.......:"
                                                    << m_aire_sectorielle_principale);
}
