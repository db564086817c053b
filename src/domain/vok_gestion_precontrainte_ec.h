#pragma once
// Stand-in for the prestressing-steel kind of the "MATE" command, until it is built: its material
// and situation classes under their final names, whose block decoder reads the block to
// "FIN_MATE" without creating anything and whose report writes nothing.

#include "domain/vok_classe_materiau.h"
#include "domain/vok_classe_situation_materiau.h"

/// A design situation of a prestressing steel (nothing of its own yet).
class vok_situation_precontrainte_ec
    : public zal_element<vok_situation_precontrainte_ec, vok_situation_materiau> {
 public:
  void editer_situation() override {}
  void decoder_situation(bool&) override {}
};

/// A prestressing steel (nothing of its own yet).
class vok_materiau_precontrainte_ec : public zal_element<vok_materiau_precontrainte_ec, vok_materiau> {
 public:
  void editer_materiau() override {}
  void decoder_materiau(bool& erco) override;
};

/// Reads the rest of the "MATE" block of `materiau` up to "FIN_MATE".
void vok_decoder_materiau_precontrainte_ec(vok_materiau_precontrainte_ec& materiau, bool& erco);
