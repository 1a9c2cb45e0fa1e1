#include "masterdata/Bestandskonten.h"
#include "core/BankIdent.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"

namespace domv::Bestandskonten {

QString gruppenTitel(int art)
{
    switch (art) {
    case Kasse:
        return QStringLiteral("Kasse");
    case Anlagekonto:
        return QStringLiteral("Anlagekonto");
    }
    return QStringLiteral("Bankkonto");
}

void neueWerte(Dataset& banken, int art, int nr, const Inhaber& inhaber)
{
    banken.setValue(QStringLiteral("NR"), nr);
    banken.setValue(QStringLiteral("ART"), art);
    banken.setValue(QStringLiteral("KSTAND"), 0);
    if (art == Kasse) {
        banken.setValue(QStringLiteral("BLZ"), QStringLiteral("0"));
        banken.setValue(QStringLiteral("KONTO"), QStringLiteral("0"));
    }
    banken.setValue(QStringLiteral("INHABER"), (inhaber.name + u' ' + inhaber.firma).trimmed().left(40));
    banken.setValue(QStringLiteral("STR"), inhaber.str.left(27));
    banken.setValue(QStringLiteral("PLZORT"), inhaber.ort.left(27));
    banken.setValue(QStringLiteral("DATEVKNR"), art == Bankkonto ? 1800 : 1600);
}

bool KurzBezEindeutig(Database& db, const QString& kurzBez, int nr)
{
    return !db.scalar(QStringLiteral("select first 1 1 from BANKEN where KURZBEZ=:KURZBEZ and NR<>:NR"),
                      {{QStringLiteral("KURZBEZ"), kurzBez}, {QStringLiteral("NR"), nr}})
                .isValid();
}

std::optional<Fehler> speichernPruefen(const Eingaben& e, bool sepa, Database& db)
{
    if (e.kurzBez.trimmed().isEmpty())
        return Fehler{QStringLiteral("Bitte geben Sie eine Kurzbezeichnung ein."), {}, Fehler::KurzBez};
    if (e.art == Bankkonto && e.konto.trimmed().isEmpty())
        return Fehler{QStringLiteral("Bitte geben Sie eine Konto-Nr. ein."), {}, Fehler::Konto};
    if (e.art == Bankkonto && sepa && e.iban.trimmed().isEmpty())
        return Fehler{QStringLiteral("Bitte geben Sie eine IBAN ein."),
                      QStringLiteral("Die IBAN steht auf Ihren Kontoauszügen oder IBAN bei Ihrer Bank erfragen."), Fehler::IBAN};
    if (e.art == Bankkonto && !e.qrIban.trimmed().isEmpty()) {
        const QString grund = BankIdent::QRIBANFehler(e.qrIban);
        if (!grund.isEmpty())
            return Fehler{QStringLiteral("Bitte prüfen Sie die QR-IBAN."), grund, Fehler::QRIBAN};
    }
    if (e.bezeichnung.trimmed().isEmpty())
        return Fehler{QStringLiteral("Bitte wählen Sie zuerst aus dem anschließeden Fenster ")
                          + (e.art == Kasse ? QStringLiteral("eine ") : QStringLiteral("ein ")) + gruppenTitel(e.art)
                          + QStringLiteral(" aus."),
                      {}, Fehler::Liste};
    if (!KurzBezEindeutig(db, e.kurzBez, e.nr))
        return Fehler{QStringLiteral("Keine eindeutige Kurzbezeichnung."),
                      QStringLiteral("Diese Kurzbezeichnung ist bereits vorhanden, bitte geben Sie eine neue eindeutige "
                                     "Kurzbezeichnung an."),
                      Fehler::KurzBez};
    return std::nullopt;
}

QString listenSelect(const Filter& f)
{
    QString sql = QStringLiteral("select * from BANKEN where ART=:ART");
    if (f.nurBLZ)
        sql += QStringLiteral(" and BLZ=:FILTERBLZ");
    if (!f.suche.isEmpty())
        sql += QStringLiteral(" and (position(upper(:SUCHE) in upper(coalesce(KURZBEZ, ''))) > 0"
                              " or position(upper(:SUCHE) in upper(coalesce(BEZEICHNUNG, ''))) > 0"
                              " or position(upper(:SUCHE) in upper(coalesce(BLZ, ''))) > 0"
                              " or position(upper(:SUCHE) in upper(coalesce(KONTO, ''))) > 0"
                              " or position(upper(:SUCHE) in upper(coalesce(INHABER, ''))) > 0)");
    if (f.haus == -1)
        sql += QStringLiteral(" and (NR in (select ob.BANKNR from OBJBANKEN ob join OBJEKTE o on o.ONR = ob.ONR"
                              " where o.VERWNR = :VERWNR) or NR not in (select BANKNR from OBJBANKEN))");
    else if (f.haus > 0)
        sql += QStringLiteral(" and NR in (select BANKNR from OBJBANKEN where ONR = :ONR)");
    return sql + QStringLiteral("\norder by KURZBEZ");
}

void listenParameter(Dataset& banken, const Filter& f)
{
    banken.clearParams();
    banken.setParam(QStringLiteral("ART"), f.art);
    if (f.nurBLZ)
        banken.setParam(QStringLiteral("FILTERBLZ"), f.filterBLZ);
    if (!f.suche.isEmpty())
        banken.setParam(QStringLiteral("SUCHE"), f.suche);
    if (f.haus == -1)
        banken.setParam(QStringLiteral("VERWNR"), f.verwNr);
    else if (f.haus > 0)
        banken.setParam(QStringLiteral("ONR"), f.haus);
}

QString anzeigeText(int art, const QString& bezeichnung, const QString& blz, const QString& konto, const QString& kurzBez)
{
    if (art == Bankkonto)
        return bezeichnung + u'\t' + blz + u'\t' + konto + u'\t' + kurzBez;
    const QString leer(13, u' ');
    return bezeichnung + u'\t' + leer + u'\t' + leer + u'\t' + kurzBez;
}

QString bankText(const QString& bezeichnung, const QString& blz, const QString& konto, const QString& kurzBez)
{
    return bezeichnung + QStringLiteral(", BLZ ") + blz + QStringLiteral(", Kto. ") + konto + QStringLiteral(", ") + kurzBez;
}

Loeschen loeschen(Database& db, int nr)
{
    const SqlParams p{{QStringLiteral("BANKNR"), nr}};
    if (db.scalar(QStringLiteral("select first 1 1 from objbanken where BANKNR=:BANKNR"), p).isValid())
        return Loeschen::VonHausVerwendet;
    // Bookings name their bank accounts without a reference the server keeps.
    if (db.scalar(QStringLiteral("select first 1 1 from BUCHUNG where BANKNRSOLL=:BANKNR or BANKNRHABEN=:BANKNR"), p).isValid())
        return Loeschen::Gebucht;
    try {
        UnitOfWork uow(db);
        db.execute(QStringLiteral("delete from BANKEN where NR=:BANKNR"), p);
        uow.commit();
    } catch (const DbError& e) {
        if (!e.hasCode(335544466))
            throw;
        return Loeschen::Gebucht;
    }
    return Loeschen::Geloescht;
}

QString loeschenFrage(const QString& bezeichnung)
{
    return QStringLiteral("Ausgewähltes Bestandskonto \"") + bezeichnung + QStringLiteral("\" wirklich löschen?");
}

int knrVon(bool kasse)
{
    return kasse ? 1000 : 1100;
}

int knrBis(bool kasse)
{
    return kasse ? 1099 : 1399;
}

QList<int> belegteKNR(Database& db, int onr)
{
    QList<int> out;
    Query q(db, QStringLiteral("select KNR from OBJBANKEN where ONR=:ONR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

QStringList vorschlaege(bool kasse, const QList<int>& belegt)
{
    QStringList out;
    const int start = kasse ? 1000 : 1200;
    for (int i = 0; i < 10; ++i)
        if (!belegt.contains(start + 10 * i))
            out << QString::number(start + 10 * i);
    return out;
}

QString knrPruefen(const QString& text, bool kasse, const QList<int>& belegt)
{
    bool ok = false;
    const int knr = text.trimmed().toInt(&ok);
    if (!ok)
        return kMsgNumerisch;
    if (knr < knrVon(kasse) || knr > knrBis(kasse))
        return QStringLiteral("Bitte eine Kontonummer grösser ") + QString::number(knrVon(kasse)) + QStringLiteral(" und kleiner ")
            + QString::number(knrBis(kasse)) + QStringLiteral(" eingeben.");
    if (belegt.contains(knr))
        return kMsgKNRVergeben;
    return {};
}

}
