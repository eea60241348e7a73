/*
 * Loads the company's prices into a drop list and translates between its lines and price ids.
 * prices_ and the list rows are filled together in the same order, so a line number leads to its
 * id; read() must therefore run before show() and picked().
 */
#include "framework/company_price_list.h"

#include "framework/variant_window.h"
#include "platform/db/result_channel.h"
#include "platform/temba/globals.h"
#include "platform/vorrun/free_sql.h"

namespace qv::framework {

void CompanyPriceList::read(win::Window& form) {
    prices_.clear();
    win::Control& list = form.control(use_);
    list.rows.clear();
    if (vorrun::EXECSQL("select id_ceny, nazwa from cena where id_firmy=" +
                        db::sqlNumber(temba::glo().ID_FIRMY) + " order by id_firmy, id_ceny")) {
        while (vorrun::nextRow(db::VAX())) {
            prices_.emplace_back(parameterValue(db::VAX().value(0)), db::VAX().value(1));
            list.rows.push_back({win::Cell(db::VAX().value(1))});
        }
    }
    vorrun::CLOSESQL();
}

void CompanyPriceList::show(win::Window& form, double idCeny) const {
    win::Control& list = form.control(use_);
    list.current = 0;
    list.value.clear();
    for (std::size_t i = 0; i < prices_.size(); ++i) {
        // An id of 0 stands for no price and is never matched, so the list stays without a current
        // line.
        if (idCeny != 0 && prices_[i].first == idCeny) {
            list.current = static_cast<int>(i) + 1;
            list.value = prices_[i].second;
        }
    }
}

double CompanyPriceList::picked(const win::Window& form, int field, double idCeny) const {
    if (field != form.feq(use_)) {
        return idCeny;
    }
    const win::Control& list = form.control(field);
    if (list.current > 0 && list.current <= static_cast<int>(prices_.size())) {
        return prices_[list.current - 1].first;
    }
    return idCeny;
}

}  // namespace qv::framework
