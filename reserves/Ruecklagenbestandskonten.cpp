#include "reserves/Ruecklagenbestandskonten.h"
#include "core/db/Database.h"

namespace domv {

Ruecklagenbestandskonten::Ruecklagenbestandskonten(Database& db)
    : RueckKontIBDataSet(db, QStringLiteral("RueckKontIBDataSet"),
                         QStringLiteral("select * from RUECKBKT where ONR=:PONR and RUECKPOS=:PRUECK order by KNR"),
                         QStringLiteral("RUECKBKT"))
    , m_db(db)
{
    const QString f = QStringLiteral("#,##0.00 EUR");
    for (const char* feld : {"ANFSTAND", "ENDSTAND", "ZUF", "ENTN"})
        RueckKontIBDataSet.setDisplayFormat(QString::fromLatin1(feld), f);
    for (int i = 1; i <= 6; ++i)
        RueckKontIBDataSet.setDisplayFormat(QStringLiteral("POS%1").arg(i), f);
    const std::pair<const char*, const char*> titel[] = {
        {"KNR", "Konto"}, {"BEZ", "Bezeichnung"}, {"BEZ2", "Zusatz"}, {"KONTO", "Konto-Nr."}, {"BLZ", "BLZ"}, {"BANK", "Bank"}};
    for (const auto& [feld, text] : titel)
        RueckKontIBDataSet.setCaption(QString::fromLatin1(feld), QString::fromUtf8(text));
}

void Ruecklagenbestandskonten::oeffnen(int onr, int rueckpos)
{
    RueckKontIBDataSet.close();
    RueckKontIBDataSet.setParam(QStringLiteral("PONR"), onr);
    RueckKontIBDataSet.setParam(QStringLiteral("PRUECK"), rueckpos);
    RueckKontIBDataSet.open();
}

void Ruecklagenbestandskonten::anhaengen(int onr, int rueckpos)
{
    Dataset& ds = RueckKontIBDataSet;
    ds.append();
    ds.setValue(QStringLiteral("NR"), m_db.genId(QStringLiteral("RUECKBKT_NR_GEN")));
    ds.setValue(QStringLiteral("ONR"), onr);
    ds.setValue(QStringLiteral("RUECKPOS"), rueckpos);
    for (const char* feld : {"ANFSTAND", "ENDSTAND", "ZUF", "ENTN"})
        ds.setValue(QString::fromLatin1(feld), 0);
}

QString Ruecklagenbestandskonten::kontoNrBereinigen(const QString& text)
{
    QString out;
    for (const QChar c : text)
        if (!c.isSpace())
            out += c;
    return out;
}

Ruecklagenbestandskonten::Pruefung Ruecklagenbestandskonten::speichernPruefen(int onr, bool neu, const QString& bez, const QString& knrText)
{
    if (bez.trimmed().isEmpty())
        return {Feld::Bezeichnung, QStringLiteral("Geben Sie bitte eine Bezeichnung ein.")};
    if (!neu)
        return {};
    const QString t = knrText.trimmed();
    if (t.isEmpty())
        return {Feld::Konto, QStringLiteral("Geben Sie bitte die Konto-Nr. des Bestandskontos in der Buchhaltung ein.")};
    bool ok = false;
    const int knr = t.toInt(&ok);
    // Person accounts begin at 100000; a stock account is a ledger account.
    if (!ok || knr <= 0 || knr >= 100000)
        return {Feld::Konto, QStringLiteral("Die Konto-Nr. des Bestandskontos muss eine Zahl von 1 bis 99999 sein.")};
    if (m_db.scalar(QStringLiteral("select count(*) from KONTEN where ONR = :ONR and KNR = :KNR"),
                    {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}})
            .toInt()
        > 0)
        return {Feld::Konto, QStringLiteral("Konto ") + QString::number(knr)
                                 + QStringLiteral(" ist bereits vorhanden. Bitte geben Sie eine neue Konto-Nr. ein.")};
    return {};
}

int Ruecklagenbestandskonten::buchungen(int onr, int knr)
{
    return m_db
        .scalar(QStringLiteral("select count(*) from BUCHUNG where (ONRSOLL = :O1 and KSOLL = :K1) or (ONRHABEN = :O2 and KHABEN = :K2)"),
                {{QStringLiteral("O1"), onr}, {QStringLiteral("K1"), knr}, {QStringLiteral("O2"), onr}, {QStringLiteral("K2"), knr}})
        .toInt();
}

int Ruecklagenbestandskonten::anzahl(int onr, int rueckpos)
{
    return m_db.scalar(QStringLiteral("select count(*) from RUECKBKT where ONR = :ONR and RUECKPOS = :NR"),
                       {{QStringLiteral("ONR"), onr}, {QStringLiteral("NR"), rueckpos}})
        .toInt();
}

QString Ruecklagenbestandskonten::loeschenPruefen(int onr, int rueckpos, int knr, const QString& bez)
{
    if (buchungen(onr, knr) > 0)
        return QStringLiteral("Das Rücklagen-Bestandskonto ") + bez.trimmed() + QStringLiteral(" kann nicht gelöscht werden, da ")
            + QStringLiteral("noch Buchungen auf diesem Konto vorhanden sind.");
    if (anzahl(onr, rueckpos) <= 1)
        return QStringLiteral("Konto kann nicht gelöscht werden, da pro Rücklage mindestens ein Bestandskonto vorhanden sein muss.");
    return {};
}

report::ReportRows Ruecklagenbestandskonten::buchungsliste(int onr, const QDate& von, const QDate& bis, int rueckpos, bool wdatum)
{
    Query q(m_db, QStringLiteral("select * from GET_RUECKL_BUCHUNGEN_RLA(:IONR, :DVON, :DBIS, :IRUECKPOS, :ISWDATUM)"));
    q.bind({{QStringLiteral("IONR"), onr},
            {QStringLiteral("DVON"), von},
            {QStringLiteral("DBIS"), bis},
            {QStringLiteral("IRUECKPOS"), rueckpos},
            {QStringLiteral("ISWDATUM"), wdatum ? 1 : 0}});
    q.exec();
    return report::ReportRows::fromQuery(q);
}

QString Ruecklagenbestandskonten::loeschenFrage(const QString& bez)
{
    return QStringLiteral("Rücklagen-Bestandskonto ") + bez.trimmed() + QStringLiteral(" wirklich löschen?");
}

}
