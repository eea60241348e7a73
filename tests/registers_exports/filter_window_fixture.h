#pragma once
// The option windows with the contractor, group and warehouse filter (the VAT registers' and
// the register exports'): user 7 of company 1 signed in, and the rows the pickers list.

#include <string>
#include <utility>

#include "platform/vorrun/context.h"
#include "tests/support/option_window_fixture.h"

namespace qv::testing {

class FilterWindowFixture : public OptionWindowFixture {
  protected:
    explicit FilterWindowFixture(std::string prefix) : prefix_(std::move(prefix)) {}

    void SetUp() override {
        openWork(prefix_);
        temba::glo().ID_FIRMY = 1;
        temba::glo().ID_UZYTKOWNIKA = 7;
        openDatabase();
        vorrun::setContext({7, 1});
        for (const char* sql : {
                 "insert into UZYTKOWNIK (ID_UZYTKOWNIKA, NAZWA, ADMINISTRATOR) values (7, 'Ewa', "
                 "1)",
                 "insert into MAGAZYN (ID_MAGAZYNU, ID_FIRMY, SYMBOL, NAZWA) values (1, 1, 'MG', "
                 "'Magazyn główny'), (3, 1, 'MB', 'Magazyn boczny')",
                 "insert into KLASYFIKACJA_KONTRAHENTA values (11, 1, 'Hurt')",
                 "insert into GRUPA_KONTRAHENTA values (21, 1, 'Grupa A', 0)",
                 "insert into KONTRAHENT (ID_KONTRAHENTA, ID_FIRMY, NAZWA) values (101, 1, "
                 "'Alfa'), (102, 1, 'Beta')",
             }) {
            db_->execute(sql);
        }
        vorrun::INICJUJWARIANT(0, 0);
    }

  private:
    std::string prefix_;
};

}  // namespace qv::testing
