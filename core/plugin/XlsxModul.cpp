// The report export's workbooks with libxlsxwriter, inside the format library.
#include "core/plugin/FormatModul.h"

#include <QFile>

#include <xlsxwriter.h>

namespace domv::formatmodul {

bool xlsxSchreiben(const QString& datei, const Arbeitsmappe& mappe, QString& grund)
{
    grund.clear();
    lxw_workbook* wb = workbook_new(QFile::encodeName(datei).constData());
    if (!wb)
        return false;
    lxw_worksheet* ws = workbook_add_worksheet(wb, mappe.blatt.isEmpty() ? nullptr : mappe.blatt.toUtf8().constData());
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_format* dateFormat = workbook_add_format(wb);
    format_set_num_format(dateFormat, "dd.mm.yyyy");
    // Each number format is made when a cell first needs it.
    std::vector<lxw_format*> numFormats(mappe.zahlenformate.size(), nullptr);
    auto numFormat = [&](int i) -> lxw_format* {
        if (i < 0 || size_t(i) >= numFormats.size())
            return nullptr;
        lxw_format*& f = numFormats[size_t(i)];
        if (!f) {
            const Arbeitsmappe::Zahlenformat& z = mappe.zahlenformate[size_t(i)];
            f = workbook_add_format(wb);
            if (!z.code.isEmpty())
                format_set_num_format(f, z.code.toUtf8().constData());
            if (z.fett)
                format_set_bold(f);
        }
        return f;
    };

    for (const Arbeitsmappe::Zelle& c : mappe.zellen) {
        const lxw_row_t row = lxw_row_t(c.zeile);
        const lxw_col_t col = lxw_col_t(c.spalte);
        switch (c.art) {
        case Arbeitsmappe::Zelle::Zahl:
            worksheet_write_number(ws, row, col, c.zahl, numFormat(c.format));
            break;
        case Arbeitsmappe::Zelle::Datum: {
            lxw_datetime dt{c.datum.year(), c.datum.month(), c.datum.day(), 0, 0, 0.0};
            worksheet_write_datetime(ws, row, col, &dt, dateFormat);
            break;
        }
        case Arbeitsmappe::Zelle::Text:
            worksheet_write_string(ws, row, col, c.text.toUtf8().constData(), c.fett ? bold : nullptr);
            break;
        }
    }
    for (size_t i = 0; i < mappe.spaltenbreiten.size(); ++i)
        worksheet_set_column(ws, lxw_col_t(i), lxw_col_t(i), mappe.spaltenbreiten[i], nullptr);
    const lxw_error rc = workbook_close(wb);
    if (rc != LXW_NO_ERROR) {
        grund = QString::fromUtf8(lxw_strerror(rc));
        return false;
    }
    return true;
}

}
