#include "core/db/Dataset.h"
#include "core/db/Zeilenspeicher.h"
#include "core/testing/TestSupport.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace domv;

namespace {

// Same type, same value, same null-ness of texts: what a caller may tell apart.
void erwarteGleich(const QVariant& ist, const QVariant& soll, const QString& wo)
{
    EXPECT_EQ(ist.typeId(), soll.typeId()) << qPrintable(wo);
    EXPECT_EQ(ist, soll) << qPrintable(wo);
    if (soll.typeId() == QMetaType::QString)
        EXPECT_EQ(ist.toString().isNull(), soll.toString().isNull()) << qPrintable(wo);
    if (soll.typeId() == QMetaType::QByteArray)
        EXPECT_EQ(ist.toByteArray().isNull(), soll.toByteArray().isNull()) << qPrintable(wo);
}

const QVariantList& werte()
{
    static const QVariantList w = {
        QVariant(), QVariant(-7), QVariant(qlonglong(1) << 40), QVariant(1234.56), QVariant(true), QVariant(false),
        QVariant(QDate(2024, 2, 29)), QVariant(QDate()), QVariant(QTime(23, 59, 58, 999)), QVariant(QTime()),
        QVariant(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))), QVariant(QString()), QVariant(QStringLiteral("")),
        QVariant(QStringLiteral("Müller")), QVariant(QStringLiteral("€ Łódź")), QVariant(QString(300, u'x')),
        QVariant(QString(5000, u'y')), QVariant(QByteArray()), QVariant(QByteArray("\0\1\2", 3)),
        QVariant(QStringList{QStringLiteral("a")}), QVariant(7u), QVariant(float(0.5f))};
    return w;
}

TEST(Zeilenspeicher, GivesBackEveryValueAsStoredThroughEdits)
{
    const QVariantList& w = werte();
    Zeilenspeicher z(int(w.size()));
    // Rows rotated so that every value stands in every column once.
    auto zeile = [&](int n) {
        QVariantList r;
        for (int c = 0; c < int(w.size()); ++c)
            r << w[(c + n) % w.size()];
        return r;
    };
    for (int n = 0; n < int(w.size()); ++n)
        z.anhaengen(zeile(n));
    z.einfuegen(0, zeile(3));
    z.entfernen(1);            // row 0 (rotation 0) is gone; rotation 3 stands first
    z.setzen(2, 0, QVariant(42)); // rotation 2, its first cell
    // Many rewrites of one row: old bytes are packed away, the rows stay.
    for (int i = 0; i < 20000; ++i)
        z.ersetzen(5, zeile(i % int(w.size())));
    // A row taken over from another store (its values without a packed form too).
    Zeilenspeicher quelle(int(w.size()));
    quelle.anhaengen(zeile(4));
    z.ersetzen(3, quelle, 0);
    Zeilenspeicher mehr(int(w.size()));
    mehr.anhaengen(zeile(1));
    z.anhaengen(std::move(mehr));
    ASSERT_EQ(z.size(), int(w.size()) + 1);
    for (int r = 0; r < z.size(); ++r) {
        const int rotation = r == 0 ? 3 : r == 3 ? 4 : r == 5 ? 19999 % int(w.size()) : r == z.size() - 1 ? 1 : r;
        QVariantList soll = zeile(rotation);
        if (r == 2)
            soll[0] = QVariant(42);
        const QVariantList ganz = z.zeile(r);
        for (int c = 0; c < int(w.size()); ++c) {
            const QString wo = QStringLiteral("row %1 column %2").arg(r).arg(c);
            erwarteGleich(z.wert(r, c), soll[c], wo);
            erwarteGleich(ganz[c], soll[c], wo);
            EXPECT_EQ(z.typ(r, c), soll[c].typeId()) << qPrintable(wo);
        }
    }
    // A row of fewer values gets empty cells, one of more is cut.
    z.anhaengen({QVariant(1)});
    z.anhaengen(zeile(0) + QVariantList{QVariant(9)});
    EXPECT_FALSE(z.wert(z.size() - 2, 1).isValid());
    EXPECT_EQ(z.zeile(z.size() - 1).size(), w.size());
}

// A dataset keeps what the database sends (WIN1252 text beyond Latin-1, blobs,
// octets, every type) as a query reads it.
TEST(Zeilenspeicher, DatasetGivesTheQuerysValues)
{
    test::TempDatabase tmp;
    Database& db = tmp.db();
    const QString sql = QStringLiteral(
        "select cast('€ „Müller“ ' as varchar(20)), cast(null as integer), cast(1.25 as numeric(18,2)), date '2024-02-29', "
        "time '12:34:56.789', timestamp '2024-01-02 03:04:05', cast(5 as bigint), cast(3 as smallint), true, "
        "cast('abc' as char(5)), cast('AB' as varchar(2) character set octets), cast('Text €' as blob sub_type text), "
        "cast(0.5 as double precision), cast('' as varchar(3)) from rdb$database");
    Query q(db, sql);
    q.exec();
    ASSERT_TRUE(q.next());
    Dataset ds(db, QStringLiteral("Alle"), sql);
    ds.open();
    ASSERT_EQ(ds.recordCount(), 1);
    for (int c = 0; c < q.columnCount(); ++c)
        erwarteGleich(ds.value(0, c), q.value(c), QStringLiteral("column %1").arg(c));
    EXPECT_EQ(ds.value(0, 0).toString(), QStringLiteral("€ „Müller“ "));
}

}
