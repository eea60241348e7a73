#pragma once
// The stock level report (StanMagazynu_Rap, QD 21 and QF 131, and the exported
// STANMAGAZYNU_RAP): the articles of one warehouse, one line each, with the columns its variant
// asks for (codes, stock in a chosen unit, weight, VAT, purchase prices and values, a selling
// or promotional price, the sales value, margins, a contractor's prices), the current stock or
// the stock on a day, optionally grouped by category with a totals line per group and followed
// by each article's deliveries still in stock. With "Co_drukowac" = "Oferta handlowa" the same
// procedure prints a commercial offer.

#include <cstdint>

namespace qv::stock {

// Exported entry. The article id matters only in the launch context "QD_AnalArtykulu": its
// warehouse becomes the report's. preview 1 = the preview was asked for; the response in
// GLOBALRESPONSE.
void STANMAGAZYNU_RAP(double idArtykulu, std::uint8_t preview);
// The report procedure the dispatchers call.
void StanMagazynu_Rap(double idArtykulu, std::uint8_t preview);

}  // namespace qv::stock
