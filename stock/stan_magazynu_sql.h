#pragma once
// The statements of the stock level report: the article statement (one row of 22 columns per
// article, with its prices, stock and category), the progress count, and the per-article
// statements of the multi-level category name and of the deliveries still in stock. Pure
// functions of the parameter group and the run's context: nothing here touches the database.

#include <cstdint>
#include <string>
#include <string_view>

#include "stock/stan_magazynu_params.h"

namespace qv::stock {

// What the article statement needs besides the parameter group.
struct StanMagazynuContext {
    std::string kontekst;  // KONTEKST of the report-parameter group
    std::string filtr;     // FILTR, ORDER and FILTRSQL of the calling list
    std::string filtrSql;
    std::string order;
    double idMagazynu = 0;        // the report's warehouse
    bool prawoCenZakupu = false;  // the right "ArtykCenOZ" for that warehouse
    // The contractor whose prices print, and its group; 0 and 0 when none was chosen.
    double idKontrahenta = 0;
    double idGrupy = 0;
};

// The article statement, assembled from its clauses in the report's order.
std::string stanMagazynuStatement(const StanMagazynuParams& par, const StanMagazynuContext& ctx);
// The progress count: the articles of the warehouse.
std::string stanMagazynuCount(double idMagazynu);
// The multi-level category name of an article.
std::string nazwaDrzewiastaStatement(double idArtykulu);
// The deliveries of an article that still hold stock on the day.
std::string rozchodyDostawStatement(double idArtykulu, std::int32_t dzien);

}  // namespace qv::stock
