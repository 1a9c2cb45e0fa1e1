#pragma once
#include "core/MailStore.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace domv {

// What the mail page shows and hands on, without its window: the texts of the
// message list, the link button of the preview, the header height, the list's
// filters, the data of a reply or forward and the CRM headers of a message file.
namespace MailSeite {

// The list's date: " dd.mm.yyyy hh:nn", or " hh:nn" for today.
QString DatumText(const QDateTime& datum, const QDate& heute = QDate::currentDate());
// "#,##0 KB", above 1024 KB the MB rounded to the nearest (halves to even).
QString GroesseText(qint64 kb);

// The link button of the preview from the row's links.
struct Link {
    QString text;
    QString hinweis;
    bool sichtbar = false;
};
Link LinkKnopf(int onr, int bknr, int eknr, int kknr);
// What a click on the link button opens: with a house the tenant (BKNR), else
// the owner of the account EKNR; without one the contact (KKNR), else the owner
// person EKNR; nothing without a link.
struct LinkZiel {
    enum Art { Keins, Bewohner, Eigentuemer, Kontakt, EigentuemerPerson };
    Art art = Keins;
    int onr = 0;
    int nummer = 0; // the tenant or owner account, the contact, the owner person
};
LinkZiel LinkZielVon(int onr, int bknr, int eknr, int kknr);

// The preview's header: 115 pixels with CC and BCC, 95 with one of them, 73 else.
int KopfHoehe(bool cc, bool bcc);

// The image of an attachment by its extension (images of the CRM list).
int AnhangBild(const QString& name);
// Attachments whose opening would run code: these ask first.
bool FuehrtCodeAus(const QString& name);
// The question before opening such an attachment.
QString CodeFrage(const QString& name);
// The attachment's name reduced to its last part, safe as a file name.
QString AnhangDateiName(const QString& name);

// The list's filters: "Markierte", "Neue", "Anhänge", the search text of the
// CRM window, and a category (-1: none).
struct Filter {
    bool markierte = false;
    bool neue = false;
    bool anhaenge = false;
    QString suche;
    int kategorie = -1;
};
bool Zeigen(const MailStore::Index& index, int zeile, const Filter& f);

// The compose modes of the page's commands.
enum Modus { Neu = 0, Antworten = 1, AllenAntworten = 2, Weiterleiten = 3 };

// What the compose window gets for a reply or forward of a message.
struct Zitat {
    QString betreff;
    QString kopf;
    QString text;
    QString html;
    QStringList an, cc, bcc;
    QStringList anhaenge; // files written for a forward (full paths)
    // A reply continues the answered message's thread (SmtpNachricht).
    QString antwortAuf;
    QStringList referenzen;
};
// The data of mode 1 to 3 from the message's text; a forward's attachments are
// written into tempOrdner (which the caller keeps private and cleans).
Zitat ZitatDatenLaden(int modus, const QByteArray& nachricht, const QString& tempOrdner);

// Sets a CRM header in a message file and writes it anew; false when the file is
// missing or cannot be written (it then stays as it was).
bool SaveCrmHeader(const QString& datei, const QString& name, int wert);

// The name before "<" of a sender text; empty when there is none or it begins with "<".
QString NameVorAdresse(const QString& von);

}
}
