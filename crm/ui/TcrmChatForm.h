#pragma once
// "Textnachrichten": the staff chat. Colleagues with a chat name and their
// presence, the conversation with the selected one and the editor for the next
// message. Every workstation listens on the chat port; the database is the
// directory (MITARBEITER.IP_ADRESSE, CHAT_STATUS).
#include "crm/ChatRegeln.h"

#include <QIcon>
#include <QPointer>
#include <QWidget>

#include <memory>

class QComboBox;
class QEventLoop;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTextEdit;
class QTimer;
class QToolButton;

namespace domv {

class Database;
class ChatAnsicht;
class TcpLauscher;
class TcpVerbindung;

class TcrmChatForm : public QWidget {
public:
    // The window of staff member eigeneId over db; the colleagues are read at once.
    // Its address is the workstation's own (empty: the first IPv4 address of the
    // host's name) and the port TVars.ChatPort.
    TcrmChatForm(Database& db, int eigeneId, QWidget* parent = nullptr, const QString& eigeneAdresse = {});
    ~TcrmChatForm() override;

    // The start at the main window's first show: nullptr when the staff member
    // has no chat name. Writes the own address and 101, listens and announces
    // the start to every colleague online (106). lauschen: the address listened
    // on, empty for every IPv4 address.
    static TcrmChatForm* Starten(Database& db, int eigeneId, QWidget* parent, const QString& eigeneAdresse = {},
                                 const QString& lauschen = {});
    // The end at exit: the colleagues are told (104) when the attachments allow,
    // the own row gets no address and 104, the sockets close.
    void Beenden();
    static QString EigeneAdresse();
    // The program's chat window (made at start or by the "Chat" command).
    static QPointer<TcrmChatForm>& fenster();
    // The history file in the per-user data folder.
    static QString verlaufDatei();
    // The history of every colleague removed, as the settings' "Aktuellen Verlauf löschen" asks.
    void VerlaufLeeren();

    void SendStatusToAll(int status);
    // Sends one line to a workstation; false when it was not sent.
    bool Senden(const QString& adresse, const QString& zeile);
    void Empfangen(const QString& adresse, const QString& zeile);
    // Switches the conversation to the colleague at list position index.
    void MitarbeiterAnzeigen(int index);
    void NachrichtAnzeigen(const QString& text, const QString& sender, const QString& farbe);
    // "&Senden": the editor's text reduced and sent to the selected colleague.
    void SendenClick();
    // "Mein Status:" changed.
    void MeinStatusSetzen(int status);

    int anzahlKollegen() const { return int(m_kollegen.size()); }
    bool lauscht() const;
    // The colleague's presence (101..104) and whether it blinks; -1 for an unknown nickname.
    int kollegenStatus(const QString& nickname) const;
    bool kollegeBlinkt(const QString& nickname) const;
    const QList<ChatRegeln::Eintrag>& verlauf() const { return m_verlauf; }
    // The conversation page as shown.
    QString seite() const;
    static QString statusText(int status);
    static QIcon statusBild(int status);

    // Set by the CRM window and the exit: closing really closes.
    bool Freigeben = false;

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Kollege {
        int id = 0;
        QString nickname;
        QString adresse;
        bool blinken = false;
        int status = ChatRegeln::kOffline;
    };
    void einstellungenLesen();
    void einstellungenZeigen();
    void kollegenLaden();
    void bildSetzen(int index);
    int kollegeNachAdresse(const QString& adresse) const;
    bool verbinden(const QString& adresse);
    void seiteNeuAufbauen();
    void seiteZeigen();
    QString block(const QString& sender, const QString& farbe, const QString& zeit, const QString& text) const;
    void blinkenTick();
    void blinkenAus();
    void emoticonsErsetzen();
    void emoticonEinfuegen(int n);
    void verlaufSpeichern();
    void eigenenStatusSchreiben(const QVariant& adresse, int status);

    Database& m_db;
    int m_eigeneId;
    QString m_eigeneAdresse;
    int m_port;
    int m_chatTage = 0;
    bool m_chatEnter = false;
    bool m_chatSound = false;
    QString m_verlaufDatei;
    QString m_bildOrdner; // empty when the emoticon pictures are missing

    QList<Kollege> m_kollegen;
    QList<ChatRegeln::Eintrag> m_verlauf;
    QStringList m_bloecke;
    QString m_partnerAdresse;
    QString m_partnerNickname;
    int m_partnerId = 0;
    int m_auswahl = -1;
    bool m_verbindet = false;
    bool m_ersteAnzeige = true;
    bool m_ersetzt = false;
    bool m_blinkPhase = false;
    bool m_beendet = false;
    QIcon m_programmIcon;

    std::unique_ptr<TcpLauscher> m_server;
    std::unique_ptr<TcpVerbindung> m_client;
    QEventLoop* m_warten = nullptr; // while verbinden waits for the connection
    QTimer* m_timerBlinken = nullptr;
    QListWidget* m_liste = nullptr;
    QGroupBox* m_gespraech = nullptr;
    ChatAnsicht* m_ansicht = nullptr;
    QTextEdit* m_editor = nullptr;
    QPushButton* m_senden = nullptr;
    QComboBox* m_meinStatus = nullptr;
    QToolButton* m_smiley = nullptr;
};

}
