#include "masterdata/Kontakte.h"
#include "masterdata/Adresskopie.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "masterdata/Kreditoren.h"

#include <QPair>

namespace domv::Kontakte {

namespace {
const QString kMitHaus = QStringLiteral("exists (select 1 from KONTAKTONR k where k.KONTAKTNR = LIEFERAN.KNR and k.ONR = :ONR)");
const QString kMitKonto = QStringLiteral("exists (select 1 from LIEFONRKNR l where l.LNR = LIEFERAN.KNR and l.ONR = :ONR)");

QString t(const Dataset& ds, const char* feld)
{
    return ds.value(QString::fromLatin1(feld)).toString().trimmed();
}

// Field and header of the export, in their order.
const QList<QPair<QString, QString>>& csvSpalten()
{
    static const QList<QPair<QString, QString>> s = {
        {QStringLiteral("KNR"), QStringLiteral("K.-Nr.")},     {QStringLiteral("LIEFKNR"), QStringLiteral("Konto-Nr.")},
        {QStringLiteral("NAME"), QStringLiteral("Name")},       {QStringLiteral("VORNAME"), QStringLiteral("Vorname")},
        {QStringLiteral("ZUSATZ"), QStringLiteral("Zusatz")},   {QStringLiteral("ANSPRECH"), QStringLiteral("Ansprechpartner")},
        {QStringLiteral("BRANCHE"), QStringLiteral("Kategorie")}, {QStringLiteral("TEL1"), QStringLiteral("Tel. (p)")},
        {QStringLiteral("TEL2"), QStringLiteral("Tel. (d)")},   {QStringLiteral("FAX"), QStringLiteral("Fax")},
        {QStringLiteral("STRASSE"), QStringLiteral("Strasse")}, {QStringLiteral("PLZ"), QStringLiteral("PLZ")},
        {QStringLiteral("ORT"), QStringLiteral("Ort")},         {QStringLiteral("BANK"), QStringLiteral("Bank")},
        {QStringLiteral("KONTO"), QStringLiteral("Konto")},     {QStringLiteral("BLZ"), QStringLiteral("BLZ")},
        {QStringLiteral("ANREDE"), QStringLiteral("Anrede")},   {QStringLiteral("EMAIL"), QStringLiteral("EMail")},
        {QStringLiteral("MOBIL"), QStringLiteral("Handy")},     {QStringLiteral("INTERNET"), QStringLiteral("Internet")},
        {QStringLiteral("BRIEFAN"), QStringLiteral("Briefanrede")}, {QStringLiteral("TITEL"), QStringLiteral("Titel")},
        {QStringLiteral("NOTIZ"), QStringLiteral("Notiz")},     {QStringLiteral("BIC"), QStringLiteral("BIC")},
        {QStringLiteral("IBAN"), QStringLiteral("IBAN")},
    };
    return s;
}
}

QString select(const Filter& f)
{
    QString sql = QStringLiteral("select * from LIEFERAN where 1 = 1");
    if (f.ansicht == NurKontakte)
        sql += QStringLiteral(" and LIEFKNR is null");
    else if (f.ansicht == Lieferanten)
        sql += QStringLiteral(" and LIEFKNR is not null");
    if (!f.kategorie.isEmpty())
        sql += QStringLiteral(" and BRANCHE = :KATEGORIE");
    if (f.onr >= 0) {
        if (f.ansicht == NurKontakte)
            sql += QStringLiteral(" and ") + kMitHaus;
        else if (f.ansicht == Lieferanten)
            sql += QStringLiteral(" and ") + kMitKonto;
        else
            sql += QStringLiteral(" and ((LIEFKNR is null and ") + kMitHaus + QStringLiteral(") or (LIEFKNR is not null and ")
                + kMitKonto + QStringLiteral("))");
    }
    // CONTAINING compares without case and without wildcards.
    if (!f.suche.isEmpty())
        sql += QStringLiteral(" and (NAME containing :SUCHE or ANSPRECH containing :SUCHE or ZUSATZ containing :SUCHE "
                              "or ORT containing :SUCHE)");
    sql += QStringLiteral("\norder by NAME");
    return sql;
}

SqlParams parameter(const Filter& f)
{
    SqlParams p;
    if (!f.kategorie.isEmpty())
        p.insert(QStringLiteral("KATEGORIE"), f.kategorie);
    if (f.onr >= 0)
        p.insert(QStringLiteral("ONR"), f.onr);
    if (!f.suche.isEmpty())
        p.insert(QStringLiteral("SUCHE"), f.suche);
    return p;
}

QString fensterTitel(int ansicht)
{
    switch (ansicht) {
    case NurKontakte:
        return QStringLiteral("Adressen - Kontakte");
    case Lieferanten:
        return QStringLiteral("Adressen - Lieferanten (Kreditoren)");
    }
    return QStringLiteral("Adressen - Kontakte und Lieferanten");
}

QString gruppenTitel(int ansicht)
{
    switch (ansicht) {
    case NurKontakte:
        return QStringLiteral("Kontakt");
    case Lieferanten:
        return QStringLiteral("Lieferant");
    }
    return QStringLiteral("Kontakt/Lieferant");
}

QString loeschFrage(const QString& name)
{
    return QStringLiteral("Eintrag \"") + name.trimmed() + QStringLiteral("\" wirklich löschen?");
}

bool loeschen(Database& db, int knr)
{
    const QVariant liefknr = db.scalar(QStringLiteral("select LIEFKNR from LIEFERAN where KNR = :K"), {{QStringLiteral("K"), knr}});
    const bool lieferant = liefknr.isValid() && !liefknr.isNull();
    if (lieferant && Kreditoren::hatBuchungen(db, liefknr.toInt()))
        return false;
    UnitOfWork uow(db);
    db.execute(QStringLiteral("delete from LIEFONRKNR where LNR = :K"), {{QStringLiteral("K"), knr}});
    if (lieferant)
        db.execute(QStringLiteral("delete from KONTEN where ONR = 0 and KNR = :L"), {{QStringLiteral("L"), liefknr}});
    db.execute(QStringLiteral("delete from LIEFERAN where KNR = :K"), {{QStringLiteral("K"), knr}});
    uow.commit();
    return true;
}

QString lieferantFrage(const QString& name)
{
    return QStringLiteral("Möchten Sie ") + name.trimmed() + QStringLiteral(" als Lieferant anlegen?");
}

QString lieferantAngelegt(const QString& name, int liefknr)
{
    return name.trimmed() + QStringLiteral(" wurde als Lieferant mit der Konto-Nr. ") + QString::number(liefknr)
        + QStringLiteral(" angelegt.");
}

int zuLieferant(Database& db, int knr)
{
    UnitOfWork uow(db);
    const int nr = Kreditoren::vorschlag(db);
    if (nr == 0)
        return 0;
    db.execute(QStringLiteral("update LIEFERAN set LIEFKNR = :L where KNR = :K"), {{QStringLiteral("L"), nr}, {QStringLiteral("K"), knr}});
    uow.commit();
    return nr;
}

QString kontaktBuchungen(int liefknr)
{
    return QStringLiteral("Lieferant mit der Kontonummer ") + QString::number(liefknr)
        + QStringLiteral(" kann nicht in Kontakt umgewandelt werden, da noch Buchungen oder OP für diesen Lieferanten "
                         "vorhanden sind.");
}

QString kontaktFrage(int liefknr, const QString& name)
{
    return QStringLiteral("Hinweis: Lieferantenkonto ") + QString::number(liefknr) + QStringLiteral(" wird nicht mehr benötigt. Möchten Sie ")
        + name.trimmed() + QStringLiteral(" in eine Kontaktadresse umwandeln?");
}

QString kontaktAngelegt(const QString& name, const QString& hausText)
{
    if (hausText.isEmpty())
        return name.trimmed() + QStringLiteral(" wurde als Kontakt für alle Häuser angelegt.");
    return name.trimmed() + QStringLiteral(" wurde als Kontakt für das Haus ") + hausText + QStringLiteral(" angelegt.");
}

void zuKontakt(Database& db, int knr, int onr)
{
    UnitOfWork uow(db);
    const SqlParams k{{QStringLiteral("K"), knr}};
    const QVariant liefknr = db.scalar(QStringLiteral("select LIEFKNR from LIEFERAN where KNR = :K"), k);
    db.execute(QStringLiteral("delete from LIEFONRKNR where LNR = :K"), k);
    if (liefknr.isValid() && !liefknr.isNull())
        db.execute(QStringLiteral("delete from KONTEN where ONR = 0 and KNR = :L"), {{QStringLiteral("L"), liefknr}});
    db.execute(QStringLiteral("update LIEFERAN set LIEFKNR = null, ONR = :O where KNR = :K"),
               {{QStringLiteral("K"), knr}, {QStringLiteral("O"), onr >= 0 ? QVariant(onr) : QVariant()}});
    uow.commit();
}

bool hausVerknuepfen(Database& db, int knr, int onr)
{
    const SqlParams p{{QStringLiteral("K"), knr}, {QStringLiteral("O"), onr}};
    if (db.scalar(QStringLiteral("select first 1 1 from KONTAKTONR where KONTAKTNR = :K and ONR = :O"), p).isValid())
        return false;
    UnitOfWork uow(db);
    db.execute(QStringLiteral("insert into KONTAKTONR (KONTAKTNR, ONR) values (:K, :O)"), p);
    uow.commit();
    return true;
}

void hausLoesen(Database& db, int knr, int onr)
{
    UnitOfWork uow(db);
    db.execute(QStringLiteral("delete from KONTAKTONR where KONTAKTNR = :K and ONR = :O"),
               {{QStringLiteral("K"), knr}, {QStringLiteral("O"), onr}});
    uow.commit();
}

bool kontoVerknuepfen(Database& db, int lnr, int onr, int knr, int liefknr)
{
    const SqlParams p{{QStringLiteral("L"), lnr}, {QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}};
    if (db.scalar(QStringLiteral("select first 1 1 from LIEFONRKNR where LNR = :L and ONR = :O and KNR = :K"), p).isValid())
        return false;
    UnitOfWork uow(db);
    SqlParams mit = p;
    mit.insert(QStringLiteral("N"), liefknr);
    db.execute(QStringLiteral("insert into LIEFONRKNR (LNR, ONR, KNR, LIEFKNR) values (:L, :O, :K, :N)"), mit);
    uow.commit();
    return true;
}

QString kontoLoesenFrage(int onr, int knr, const QString& kbez)
{
    return u'"' + QString::number(onr) + u'-' + QString::number(knr) + u' ' + kbez.trimmed() + QStringLiteral("\" wirklich löschen?");
}

void kontoLoesen(Database& db, int lnr, int onr, int knr)
{
    UnitOfWork uow(db);
    db.execute(QStringLiteral("delete from LIEFONRKNR where LNR = :L and ONR = :O and KNR = :K"),
               {{QStringLiteral("L"), lnr}, {QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}});
    uow.commit();
}

QString adresse(const QString& anrede, const QString& titel, const QString& vorname, const QString& name,
                const QString& zusatz, const QString& strasse, const QString& plz, const QString& ort)
{
    return QStringList{anrede.trimmed() + u' ' + titel.trimmed(),
                       vorname.trimmed() + u' ' + name.trimmed(),
                       zusatz.trimmed(),
                       strasse.trimmed(),
                       QStringLiteral(" "),
                       plz.trimmed() + u' ' + ort.trimmed()}
        .join(Adresskopie::zeilenende());
}

QStringList auswahlTexte(const Dataset& ds)
{
    const QString plzOrt = t(ds, "PLZ") + u' ' + t(ds, "ORT");
    return {(t(ds, "VORNAME") + u' ' + t(ds, "NAME")).trimmed(),
            t(ds, "NAME"),
            t(ds, "VORNAME"),
            t(ds, "ZUSATZ"),
            t(ds, "ANSPRECH"),
            t(ds, "STRASSE"),
            plzOrt,
            t(ds, "STRASSE") + QStringLiteral(", ") + plzOrt,
            t(ds, "TEL1"),
            t(ds, "TEL2"),
            t(ds, "FAX"),
            t(ds, "MOBIL"),
            t(ds, "EMAIL"),
            t(ds, "BANK"),
            t(ds, "BLZ"),
            t(ds, "KONTO"),
            t(ds, "BIC"),
            t(ds, "IBAN")};
}

QStringList csvFelder(int ansicht)
{
    QStringList felder;
    for (const auto& [feld, text] : csvSpalten()) {
        if (feld == QLatin1String("KNR") && ansicht == Lieferanten)
            continue;
        if (feld == QLatin1String("LIEFKNR") && ansicht == NurKontakte)
            continue;
        felder << feld;
    }
    return felder;
}

void csvUeberschriftenSetzen(Dataset& ds)
{
    for (const auto& [feld, text] : csvSpalten())
        ds.setCaption(feld, text);
}

}
