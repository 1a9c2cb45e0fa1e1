#include "masterdata/Bankverbindung.h"
#include "core/BankIdent.h"
#include "core/Messages.h"
#include "core/db/Database.h"

namespace domv {

QString ibanErsetzenFrage(const QString& alt, const QString& neu)
{
    return QStringLiteral("Die eingegebene IBAN \"") + alt + QStringLiteral("\" stimmt nicht mit der aus BLZ und Konto-Nr. "
                                                                         "berechneten IBAN \"")
        + neu + QStringLiteral("\" überein. Berechnete IBAN übernehmen?");
}

void Bankverbindung::blzVerlassen(Database& db)
{
    BankIdent::BankdatenErgaenzen(blz, bank, true, bic, db);
}

void Bankverbindung::kontoVerlassen(Database& db)
{
    QString neu;
    if (!BankIdent::IBANAusKontoBLZ(blz, bic, neu, konto, db))
        return;
    const QString alt = iban.trimmed();
    if (alt.isEmpty() || BankIdent::IBANPruefen(alt) != 1) {
        iban = neu;
        return;
    }
    if (BankIdent::IBANFormatieren(alt) == neu)
        return;
    if (MsgDlg(ibanErsetzenFrage(BankIdent::IBANFormatieren(alt), neu), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        == mrYes)
        iban = neu;
}

Bankverbindung::Fokus Bankverbindung::bicVerlassen(Database& db)
{
    bic = bic.trimmed().toUpper();
    if (bic.isEmpty())
        return Fokus::Weiter;
    if (!BankIdent::BICGueltig(bic)) {
        if (MsgDlg(kMsgBICLaenge, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes)
            return Fokus::Zurueck;
        bic.clear();
        return Fokus::Weiter;
    }
    // The directory keeps a bank's head office under its 11-character form.
    QString suche = bic;
    if (bic.size() == 8
        && db.scalar(QStringLiteral("select first 1 1 from onlbblz where BIC=:BIC"), {{QStringLiteral("BIC"), bic}}).isNull())
        suche = bic + QStringLiteral("XXX");
    BankIdent::BankdatenErgaenzen(blz, bank, false, suche, db);
    return Fokus::Weiter;
}

void Bankverbindung::ibanBankdaten(Database& db)
{
    QString s = iban;
    s.remove(u' ');
    QString code, nummer;
    if (s.startsWith(QLatin1String("DE")) && s.size() == 22) {
        code = s.mid(4, 3) + u' ' + s.mid(7, 3) + u' ' + s.mid(10, 2);
        nummer = s.mid(12);
    } else if (s.startsWith(QLatin1String("AT")) && s.size() == 20) {
        code = s.mid(4, 5);
        nummer = s.mid(9);
    } else {
        return;
    }
    while (nummer.size() > 1 && nummer.startsWith(u'0'))
        nummer.remove(0, 1);
    // The IBAN holds bank code and account number; they follow it.
    QString blzAlt = blz, kontoAlt = konto;
    blzAlt.remove(u' ');
    kontoAlt.remove(u' ');
    while (kontoAlt.size() > 1 && kontoAlt.startsWith(u'0'))
        kontoAlt.remove(0, 1);
    const bool andereBank = blzAlt != QString(code).remove(u' ');
    if (andereBank)
        blz = code;
    if (kontoAlt != nummer)
        konto = nummer;
    if (andereBank || bic.trimmed().isEmpty() || bank.trimmed().isEmpty())
        BankIdent::BankdatenErgaenzen(blz, bank, true, bic, db);
}

Bankverbindung::Fokus Bankverbindung::ibanVerlassen(Database& db)
{
    if (iban.trimmed().isEmpty()) {
        iban.clear();
        return Fokus::Weiter;
    }
    if (BankIdent::IBANPruefen(iban) == 1) {
        iban = BankIdent::IBANFormatieren(iban.toUpper());
        ibanBankdaten(db);
        return Fokus::Weiter;
    }
    if (MsgDlg(kMsgIBANUngueltig, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes) {
        if (!blz.trimmed().isEmpty() && !konto.trimmed().isEmpty()) {
            QString neu;
            if (BankIdent::IBANAusKontoBLZ(blz, bic, neu, konto, db)) {
                iban = neu;
                return Fokus::Weiter;
            }
        }
        return Fokus::Zurueck;
    }
    iban.clear();
    return Fokus::Zurueck;
}

}
