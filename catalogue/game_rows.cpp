#include "catalogue/game_rows.h"

#include "catalogue/field_conversion.h"
#include "catalogue/field_numbers.h"
#include "catalogue/record_database.h"

std::vector<GameRow> ReadGameRows() {
    std::vector<GameRow> rows;
    RecordDatabase::GoToFirstRecord();
    const std::int32_t count = RecordDatabase::GetRecordCount();
    for (std::int32_t i = 1; i <= count; ++i) {
        const std::int32_t record = RecordDatabase::GetRecordNumber();
        // A record that is not a game was found when the catalogue opened and
        // is left out.
        if (RecordDatabase::IsGameRecord(record)) {
            GameRow& row = rows.emplace_back();
            row.record = record;
            row.texts[0] = FieldText(RecordDatabase::ReadField(CatalogueField::kName),
                                     {record, CatalogueField::kName});
            row.texts[1] = FieldText(RecordDatabase::ReadField(CatalogueField::kType),
                                     {record, CatalogueField::kType});
            for (int field = CatalogueField::kFirstRequirement;
                 field <= CatalogueField::kLastRequirement; ++field)
                row.texts[field - 1] =
                    FieldToDisplayText(RecordDatabase::ReadField(field), {record, field});
        }
        RecordDatabase::SkipRecord();
    }
    return rows;
}
