#pragma once
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace domv {

// Rules of the staff chat without sockets and widgets: the lines on the wire,
// the reduction of the editor's HTML to a message, what a received message may
// show, and how long the history is kept.
class ChatRegeln {
public:
    static constexpr int kMaxZeichen = 999;
    static constexpr int kOnline = 101, kAbwesend = 102, kBeschaeftigt = 103, kOffline = 104, kStart = 106;

    struct Emoticon {
        const char* datei;
        const char* code;
        const char* titel;
    };
    static const QList<Emoticon>& Emoticons();

    // "###crm_connect:<id>" for the own start (106), else "###crm_<status>".
    static QString Steuerzeile(int status, int eigeneId);
    // A line containing "###crm_" anywhere is never a message.
    static bool IstSteuerzeile(const QString& zeile);

    struct Zeile {
        enum Art { Nachricht, Verbinden, Status, Ungueltig } art = Ungueltig;
        int wert = 0; // the sender's ID (Verbinden) or status 101..104 (Status)
        QString text;
    };
    // Malformed connect and status lines come back as Ungueltig and are ignored.
    static Zeile Lesen(const QString& zeile);

    // One line as sent: WIN1252 with a closing CR LF.
    static QByteArray Kodieren(const QString& zeile);
    // The lines of one read: split at CR LF; a read without one is one line
    // (older senders). Empty pieces are dropped.
    static QStringList Zerlegen(const QByteArray& gelesen);

    // The editor's body HTML reduced to the message text: paragraphs and font
    // tags removed, line breaks as "<br><br>" (a final one dropped), emoticon
    // pictures back to their codes.
    static QString Reduzieren(const QString& html);
    // The refusal text for a reduced message, empty when it may be sent.
    static QString Pruefen(const QString& reduziert);

    // A received or own message as HTML for the conversation page: everything is
    // shown as text except bold, italic, underline and line breaks; emoticon
    // codes become the local pictures of bildOrdner (empty: codes stay text).
    static QString AnzeigeHtml(const QString& text, const QString& bildOrdner);

    // Whether leaving sends the offline line: only when the database has at
    // least as many other attachments as colleagues are marked online.
    static bool OfflineSenden(int angemeldeteNutzer, int kollegenOnline);

    struct Eintrag {
        int mitarbeiterId = 0;
        QString text;
        QDateTime datumZeit;
        bool ich = false;
        bool operator==(const Eintrag&) const = default;
    };
    // The history kept at closing: chatTage 1 keeps the last 3 days, 2 the last
    // 7 days before heute; 0 keeps nothing.
    static QList<Eintrag> VerlaufKuerzen(const QList<Eintrag>& verlauf, int chatTage, const QDate& heute);
    // The history file ("crmChatVerlauf.txt"), readable only by its owner. Lesen
    // of a missing or damaged file gives an empty history.
    static bool VerlaufSchreiben(const QString& datei, const QList<Eintrag>& verlauf);
    static QList<Eintrag> VerlaufLesen(const QString& datei);
};

}
