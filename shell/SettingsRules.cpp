#include "shell/SettingsRules.h"
#include "core/IniFile.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "core/db/Win1252.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QLoggingCategory>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcSettings, "domv.settings")

namespace domv::SettingsRules {

namespace {
// The insert of one TAPITEL row per key column.
QString telefonInsert(const QString& schluesselspalte)
{
    if (schluesselspalte == u"BID")
        return QStringLiteral("insert into tapitel (BID,TEL1,TEL2,TEL3) values(:BID,:TEL1,:TEL2,:TEL3)");
    if (schluesselspalte == u"EID")
        return QStringLiteral("insert into tapitel (EID,TEL1,TEL2,TEL3) values(:EID,:TEL1,:TEL2,:TEL3)");
    if (schluesselspalte == u"LIEFID")
        return QStringLiteral("insert into tapitel (LIEFID,TEL1,TEL2,TEL3) values(:LIEFID,:TEL1,:TEL2,:TEL3)");
    throw std::invalid_argument("unknown key column of TAPITEL: " + schluesselspalte.toStdString());
}

void telefonZeile(Query& insert, const QString& schluesselspalte, int id, const QString& tel1, const QString& tel2,
                  const QString& tel3)
{
    insert.bind(schluesselspalte, id);
    insert.bind(QStringLiteral("TEL1"), double(TVars::PhoneToNumber(tel1)));
    insert.bind(QStringLiteral("TEL2"), double(TVars::PhoneToNumber(tel2)));
    insert.bind(QStringLiteral("TEL3"), double(TVars::PhoneToNumber(tel3)));
    insert.exec();
}

QDateTime anrufZeit(const QString& text)
{
    for (const char* f : {"dd.MM.yyyy hh:mm:ss", "dd.MM.yyyy hh:mm", "dd.MM.yyyy"}) {
        const QDateTime d = QDateTime::fromString(text.trimmed(), QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return QDateTime(QDate(2008, 1, 1), QTime(0, 0));
}
}

QString mwstUngueltigText(int satz)
{
    return QStringLiteral("Mwst. Satz ") + QString::number(satz)
           + QStringLiteral(" ungültig. Der gültige Bereich liegt zwischen 0 und 100%");
}

QString keineZahlText(const QString& feld)
{
    return QStringLiteral("Bitte geben Sie bei \"") + feld + QStringLiteral("\" eine Zahl ein.");
}

bool zahlLesen(const QString& text, double& wert)
{
    QString t = text.trimmed();
    if (t.count(u',') + t.count(u'.') > 1)
        return false;
    t.replace(u',', u'.');
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    wert = v;
    return true;
}

bool ganzzahlLesen(const QString& text, int& wert)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (ok)
        wert = v;
    return ok;
}

MwstPruefung mwstSaetzePruefen(const QStringList& prozent, bool mwst19)
{
    MwstPruefung r;
    for (int i = 1; i <= 8; ++i) {
        double p = 0.0;
        const QString text = prozent.value(i - 1).trimmed();
        // An empty rate is a rate of 0 %.
        if (!text.isEmpty() && !zahlLesen(text, p)) {
            r.ungueltig = i;
            return r;
        }
        const double satz = Money::RoundTo(4, p / 100.0);
        if (satz < 0.0 || satz > 1.0) {
            r.ungueltig = i;
            return r;
        }
        r.saetze[std::size_t(i)] = satz;
    }
    if (mwst19) {
        int neunzehn = 0;
        for (int i = 1; i <= 8; ++i)
            if (QString::number(r.saetze[std::size_t(i)], 'g', 15) == u"0.19")
                ++neunzehn;
        r.ohne19 = neunzehn != 1;
    }
    return r;
}

QString mwstText(double satz)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(Money::RoundTo(2, satz * 100.0), 'f', 2);
}

QString druckrandText(double mm)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(mm, 'f', 2);
}

bool kategorieVerwendet(Database& db, const QString& kategorie)
{
    Query q(db, QStringLiteral("select * from lieferan where BRANCHE = :SB"));
    q.bind(QStringLiteral("SB"), kategorie.left(30));
    q.exec();
    return q.next();
}

QString datevKontenrahmen(const QVariant& verwtel2)
{
    return verwtel2.toString().trimmed() == u"3" ? QStringLiteral("SKR 03") : QStringLiteral("SKR 04");
}

int abrNachkommastellen(const QVariant& wert)
{
    const int n = wert.toInt();
    return n == 2 || n == 3 ? n : 4;
}

int datevZuordnungen(Database& db)
{
    return db.scalar(QStringLiteral("select count(*) as anz from konten where datevknr is not null")).toInt();
}

void datevKontenrahmenWechseln(Database& db, Dataset& datev, bool skr03, bool zuordnungenAufheben,
                               const std::function<void(const QString&)>& fortschritt)
{
    UnitOfWork uow(db);
    if (zuordnungenAufheben)
        db.execute(QStringLiteral("update konten set datevknr = null"));
    db.execute(QStringLiteral("delete from datevs04"));
    Query quelle(db, skr03 ? QStringLiteral("select * from skr03") : QStringLiteral("select * from skr04"));
    quelle.exec();
    datev.close();
    datev.open();
    try {
        while (quelle.next()) {
            const QVariant knr = quelle.value(QStringLiteral("KNR"));
            const QVariant konto = quelle.value(QStringLiteral("KONTO"));
            if (fortschritt)
                fortschritt(QStringLiteral("Importiere: ") + knr.toString() + u' ' + konto.toString());
            datev.append();
            datev.setValue(QStringLiteral("KNR"), knr);
            datev.setValue(QStringLiteral("KONTO"), konto);
            datev.setValue(QStringLiteral("FINANZ"), quelle.value(QStringLiteral("FINANZ")));
            datev.setValue(QStringLiteral("ART"), quelle.value(QStringLiteral("ART")));
            datev.setValue(QStringLiteral("STEXP"), quelle.value(QStringLiteral("STEXP")));
            datev.post();
        }
    } catch (...) {
        if (datev.isEditing())
            datev.cancel();
        datev.close();
        throw;
    }
    uow.commit();
    datev.close();
}

QString landName(int land)
{
    switch (land) {
    case 2:
        return QStringLiteral("Österreich");
    case 3:
        return QStringLiteral("Schweiz");
    default:
        return QStringLiteral("Deutschland");
    }
}

QString waehrungFuerLand(int land)
{
    return land == 3 ? QStringLiteral("sFr") : QStringLiteral("EUR");
}

QString landWechselFrage(const QString& landname, int neuesLand, const QString& geldsymbol)
{
    const QString neu = waehrungFuerLand(neuesLand);
    return QStringLiteral("Die Umstellung auf \"") + landname + QStringLiteral("\" ändert:\r\r")
           + QStringLiteral("- Das Währungssymbol in ") + neu + u'\r'
           + QStringLiteral("- Alle Währungssymbole in den Berichten von ") + geldsymbol + QStringLiteral(" in ") + neu
           + QStringLiteral("\r\rFortfahren?");
}

QString mwstHinweisText(const QString& landname)
{
    return QStringLiteral("Hinweis: Klicken Sie in der linken Baumansicht auf \"Mwst.-Sätze\" und überprüfen Sie die "
                          "Mwst.-Sätze für ")
           + landname;
}

void telefonIndexEintragen(Database& db, int id, const QString& schluesselspalte, const QString& tel1,
                           const QString& tel2, const QString& tel3)
{
    Query insert(db, telefonInsert(schluesselspalte));
    telefonZeile(insert, schluesselspalte, id, tel1, tel2, tel3);
}

int telefonIndexAufbauen(Database& db)
{
    struct Quelle {
        const char* select;
        const char* spalte;
    };
    static const Quelle quellen[] = {
        {"select id,btel as tel1,btel2 as tel2,bhandy as tel3 from bewohner "
         "where btel is not null or btel2 is not null or bhandy is not null order by 1",
         "BID"},
        {"select eignr as id,etel1 as tel1,etel2 as tel2,ehandy as tel3 from eigadr "
         "where etel1 is not null or etel2 is not null or ehandy is not null order by 1",
         "EID"},
        {"select knr as id,tel1,tel2,mobil as tel3 from lieferan "
         "where tel1 is not null or tel2 is not null or mobil is not null order by 1",
         "LIEFID"},
    };
    UnitOfWork uow(db);
    db.execute(QStringLiteral("delete from TAPITEL"));
    int n = 0;
    for (const Quelle& quelle : quellen) {
        const QString spalte = QString::fromLatin1(quelle.spalte);
        Query insert(db, telefonInsert(spalte));
        Query q(db, QString::fromLatin1(quelle.select));
        q.exec();
        while (q.next()) {
            telefonZeile(insert, spalte, q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                         q.value(3).toString());
            ++n;
        }
    }
    uow.commit();
    return n;
}

void telefonIndexLeeren(Database& db)
{
    UnitOfWork uow(db);
    db.execute(QStringLiteral("delete from TAPITEL"));
    uow.commit();
}

void verpassteAnrufeLaden(Dataset& mem, const IniFile& ini)
{
    mem.close();
    mem.defineFields({QStringLiteral("TELNR"), QStringLiteral("NAME"), QStringLiteral("DATZEIT"), QStringLiteral("KATEGORIE")});
    mem.open();
    for (int i = 1; i <= 20; ++i) {
        const QString s = QStringLiteral("TAPITEL%1").arg(i);
        mem.append();
        mem.setValue(QStringLiteral("TELNR"), ini.readString(s, QStringLiteral("TELNR"), QStringLiteral("0")).left(30));
        mem.setValue(QStringLiteral("NAME"), ini.readString(s, QStringLiteral("NAME")).left(115));
        mem.setValue(QStringLiteral("DATZEIT"), anrufZeit(ini.readString(s, QStringLiteral("DATUM"))));
        mem.setValue(QStringLiteral("KATEGORIE"),
                     ini.readString(s, QStringLiteral("KATEGORIE"), QStringLiteral("Unbekannt")).left(20));
        mem.post();
    }
    mem.first();
}

void portalKennungZuruecksetzen(Database& db)
{
    UnitOfWork uow(db);
    db.execute(QStringLiteral("update status set PORTALGESTARTET=0"));
    uow.commit();
}

bool feldzuordnungVorhanden(const QString& programmOrdner)
{
    return QFile::exists(programmOrdner + kHefelderDatei);
}

bool feldzuordnungAktualisieren(Database& db, const QString& programmOrdner)
{
    QFile f(programmOrdner + kHefelderDatei);
    if (!f.exists())
        return false;
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("Die Datei " + f.fileName() + " kann nicht gelesen werden: " + f.errorString()).toStdString());
    const QByteArray bytes = f.readAll();
    f.close();
    // The list comes as WIN1252 unless it is valid UTF-8.
    const QString utf8 = QString::fromUtf8(bytes);
    const QString text = utf8.toUtf8() == bytes ? utf8 : win1252::decode(bytes);
    {
        UnitOfWork uow(db);
        db.execute(QStringLiteral("update status set HEFELDER=:H where NR=1"),
                   {{QStringLiteral("H"), TVars::MemoText(TVars::MemoZeilen(text))}});
        uow.commit();
    }
    if (!f.remove())
        qCWarning(lcSettings).noquote() << "merge-field list not removed:" << f.fileName() << f.errorString();
    return true;
}

QStringList anteileZuordnen(QStringList felder, bool bewohner, const std::array<QString, 5>& schluessel)
{
    const int ersteZeile = bewohner ? 68 : 108; // line of share 0, counting from 1
    const int ersteNummer = bewohner ? 165 : 170;
    if (felder.size() < ersteZeile + 5)
        throw std::runtime_error(QStringLiteral("Die Feldzuordnung hat nur %1 Zeilen, für die Anteile der %2 sind %3 nötig. "
                                                "Die Anteile wurden nicht zugeordnet.")
                                     .arg(felder.size())
                                     .arg(bewohner ? QStringLiteral("Bewohner") : QStringLiteral("Eigentümer"))
                                     .arg(ersteZeile + 5)
                                     .toStdString());
    const QString feld = bewohner ? QStringLiteral(";B-Anteil") : QStringLiteral(";E-Anteil");
    for (int k = 1; k <= 5; ++k) {
        const QString& s = schluessel[std::size_t(k - 1)];
        QString zeile = QString::number(ersteNummer + k) + feld + QString::number(k) + u';';
        zeile += s.isEmpty() ? kMsgAnteilOhneSchluessel : s + QStringLiteral(";Anteil") + QString::number(k);
        felder[ersteZeile + k - 1] = zeile;
    }
    return felder;
}

}
