#pragma once
// The warehouse documents' option windows on an embedded database with two price kinds of the
// company (and one of another company) and three warehouse classifier columns, the second not
// in use.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/temba/globals.h"
#include "platform/vorrun/classifiers.h"
#include "platform/vorrun/variants.h"
#include "tests/support/option_window_fixture.h"

namespace qv::warehouse_docs {

class DocumentWindowFixture : public qv::testing::OptionWindowFixture {
  protected:
    explicit DocumentWindowFixture(std::string prefix) : prefix_(std::move(prefix)) {}

    void SetUp() override {
        openWork(prefix_);
        temba::glo().ID_FIRMY = 1;
        openDatabase();
        db_->execute(
            "insert into CENA (ID_FIRMY, ID_CENY, NAZWA) values (1, 1, 'Hurtowa'), (1, 2, "
            "'Detaliczna'), (2, 1, 'Obca')");
        db_->execute(
            "insert into KLASYFIKATOR_KOLUMNA (RODZAJ, NR, NAZWA, UZYWANY) values "
            "('Dokument_magazynowy', 1, 'Kierowca', 1), ('Dokument_magazynowy', 2, 'Auto', 0), "
            "('Dokument_magazynowy', 3, 'Trasa', 1)");
        ASSERT_TRUE(vorrun::loadClassifierQueue());
        vorrun::INICJUJWARIANT(0, 0);
    }

  private:
    std::string prefix_;
};

}  // namespace qv::warehouse_docs
