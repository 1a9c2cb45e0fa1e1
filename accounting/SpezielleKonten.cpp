#include "accounting/SpezielleKonten.h"
#include "core/IniFile.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

namespace domv {

namespace {

const QString kAbschnitt = QStringLiteral("RLMAHNGEBUEHR");

// Constant statements per column: the column name never comes from outside.
const std::array<QString, 4> kSetzen{
    QStringLiteral("update OBJEKTE set BKTORUECKLAS = :KNR where ONR = :ONR"),
    QStringLiteral("update OBJEKTE set BKTOMAHN = :KNR where ONR = :ONR"),
    QStringLiteral("update OBJEKTE set EKTORUECKLAS = :KNR where ONR = :ONR"),
    QStringLiteral("update OBJEKTE set EKTOMAHN = :KNR where ONR = :ONR"),
};

}

const QString SpezielleKonten::kMsgUnterschiedlich =
    QStringLiteral("Bitte wählen Sie unterschiedliche Konten für Rücklastschrift- und Mahngebühren aus.");
const QString SpezielleKonten::kNichtZugeordnet = QStringLiteral("Noch nicht zugeordnet...");

SpezielleKonten::Einstellungen SpezielleKonten::Einstellungen::laden(const IniFile& ini)
{
    return {ini.readBool(kAbschnitt, QStringLiteral("NICHTBEWUMLAGE"), false),
            ini.readBool(kAbschnitt, QStringLiteral("NICHTEIGUMLAGE"), false)};
}

void SpezielleKonten::Einstellungen::speichern(IniFile& ini) const
{
    ini.writeBool(kAbschnitt, QStringLiteral("NICHTBEWUMLAGE"), nichtBewUmlage);
    ini.writeBool(kAbschnitt, QStringLiteral("NICHTEIGUMLAGE"), nichtEigUmlage);
}

SpezielleKonten::SpezielleKonten(Database& db)
    : m_db(db)
{
}

SpezielleKonten::Zuordnung SpezielleKonten::lesen(int onr)
{
    Zuordnung z;
    Query q(m_db, QStringLiteral("select BSONST, BKTORUECKLAS, BKTOMAHN, EKTORUECKLAS, EKTOMAHN from OBJEKTE where ONR = :ONR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    if (!q.next())
        return z;
    z.bsonst = q.value(0).toInt();
    for (int i = 0; i < 4; ++i)
        z.konto[size_t(i)] = q.value(i + 1).isNull() ? 0 : q.value(i + 1).toInt();
    return z;
}

QString SpezielleKonten::kontoText(int onr, int knr)
{
    if (knr == 0)
        return kNichtZugeordnet;
    const QVariant v = m_db.scalar(QStringLiteral("select KNRSTR || ' ' || KBEZ from KONTEN where ONR = :ONR and KNR = :KNR"),
                                   {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}});
    return v.isNull() ? kNichtZugeordnet : v.toString();
}

void SpezielleKonten::setzen(int onr, Spalte spalte, int knr)
{
    UnitOfWork uow(m_db);
    m_db.execute(kSetzen[size_t(spalte)],
                 {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr > 0 ? QVariant(knr) : QVariant(QMetaType(QMetaType::Int))}});
    uow.commit();
}

bool SpezielleKonten::kontoPruefen(int onr, int knr, bool nichtUmlage, bool eigentuemer, QString& meldung)
{
    if (knr == 0)
        return true;
    const SqlParams p{{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}};
    const QString text = kontoText(onr, knr);
    if (nichtUmlage) {
        if (m_db.scalar(QStringLiteral("select KKSTNR from KONTEN where ONR = :ONR and KNR = :KNR"), p).toInt() == 3)
            return true;
        meldung = QStringLiteral("Bitte wählen Sie für \"%1\" ein nicht umlagefähiges Konto aus bzw. ändern Sie das Konto auf "
                                 "\"Nicht umlagefähig\".")
                      .arg(text);
        return false;
    }
    const QVariant art = m_db.scalar(
        eigentuemer ? QStringLiteral("select S.ART from KONTEN K join EUSCHLU S on S.ONR = K.ONR and S.NR = K.KUSCHLNR1 "
                                     "where K.ONR = :ONR and K.KNR = :KNR")
                    : QStringLiteral("select S.ART from KONTEN K join BUSCHLU S on S.ONR = K.ONR and S.NR = K.KUSCHLNR1 "
                                     "where K.ONR = :ONR and K.KNR = :KNR"),
        p);
    if (!art.isNull() && art.toInt() == 3)
        return true;
    meldung = QStringLiteral("Bitte wählen Sie für %1 ein Konto mit einem Festbetrags-Umlageschlüssel aus.").arg(text);
    return false;
}

SpezielleKonten::Pruefung SpezielleKonten::pruefen(int onr, const Zuordnung& z, const Einstellungen& e)
{
    Pruefung p;
    const auto gleich = [&z](Spalte a, Spalte b) { return z.konto[a] != 0 && z.konto[a] == z.konto[b]; };
    if (z.mitBewohnern() && gleich(BewRuecklast, BewMahn))
        return {false, kMsgUnterschiedlich, 0};
    if (z.mitEigentuemern() && gleich(EigRuecklast, EigMahn))
        return {false, kMsgUnterschiedlich, 1};
    if (z.mitBewohnern()) {
        for (Spalte s : {BewRuecklast, BewMahn})
            if (!kontoPruefen(onr, z.konto[s], e.nichtBewUmlage, false, p.meldung))
                return {false, p.meldung, 0};
    }
    if (z.mitEigentuemern()) {
        for (Spalte s : {EigRuecklast, EigMahn})
            if (!kontoPruefen(onr, z.konto[s], e.nichtEigUmlage, true, p.meldung))
                return {false, p.meldung, 1};
    }
    return p;
}

}
