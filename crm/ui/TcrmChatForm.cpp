/*
 * Runs the text chat of one workstation: a listener receives lines from colleagues, and a single
 * client connection sends lines to one address at a time. Colleagues come from the table
 * MITARBEITER, which also holds the address and status under which others find this program.
 * Starten() writes those and announces the start; Beenden() signs off and closes both sockets.
 * Incoming lines are matched to a colleague by sender address, kept in m_verlauf and shown if that
 * colleague is selected. m_kollegen and the rows of m_liste run in parallel, so one index serves
 * both.
 */
#include "crm/ui/TcrmChatForm.h"

#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/NetzBibliothek.h"
#include "core/TVars.h"
#include "core/TVarsMessages.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"
#include "crm/ui/SichereHtmlAnsicht.h"
#include "crm/ui/TcrmEinstellungenForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFormat>
#include <QTimer>
#include <QToolButton>

Q_LOGGING_CATEGORY(lcChat, "domv.chat")

namespace domv {

namespace {

const QString kHinweis = QStringLiteral("Hinweis!");
const QString kNichtGesendet = QStringLiteral("Nachricht konnte nicht gesendet werden.");
// Longest wait for a connection in verbinden(), counted per attempt.
constexpr int kVerbindenMs = 5000;
// Picture number for the unread mark in statusBild(), not a chat status. It has to differ from the
// status codes, because it is tested before them.
constexpr int kBlinkBild = 105;

using Zustand = TcpVerbindung::Zustand;

}

// The conversation: a safe view that loads only the chat's own emoticon pictures;
// everything else a message names stays unloaded.
class ChatAnsicht : public SichereHtmlAnsicht {
public:
    // The folder is stored in absolute form without a trailing slash, as QFileInfo::absolutePath()
    // returns it; otherwise the comparison in loadResource() would fail. An empty name stays
    // empty, since QDir would read it as the current directory.
    ChatAnsicht(const QString& bildOrdner, QWidget* parent)
        : SichereHtmlAnsicht(parent)
        , m_bildOrdner(bildOrdner.isEmpty() ? QString() : QDir(bildOrdner).absolutePath())
    {
    }
    // Answers a request with a picture when three things hold: it is a local image, it lies
    // directly in the emoticon folder, and its file name is in the emoticon table. A file in a
    // subfolder already fails the second test. An empty result means that nothing is loaded.
    QVariant loadResource(int type, const QUrl& url) override
    {
        if (type != QTextDocument::ImageResource || m_bildOrdner.isEmpty() || !url.isLocalFile())
            return {};
        const QFileInfo datei(url.toLocalFile());
        if (datei.absolutePath() != m_bildOrdner)
            return {};
        for (const ChatRegeln::Emoticon& e : ChatRegeln::Emoticons())
            if (datei.fileName() == QLatin1String(e.datei))
                return QImage(datei.absoluteFilePath());
        return {};
    }

private:
    QString m_bildOrdner;
};

// Codes outside the three named ones, not just the offline code, read as offline.
QString TcrmChatForm::statusText(int status)
{
    switch (status) {
    case ChatRegeln::kOnline:
        return QStringLiteral("Online");
    case ChatRegeln::kAbwesend:
        return QStringLiteral("Abwesend");
    case ChatRegeln::kBeschaeftigt:
        return QStringLiteral("Beschäftigt");
    default:
        return QStringLiteral("Offline");
    }
}

QIcon TcrmChatForm::statusBild(int status)
{
    // Small round marks: green online, amber away, red busy, grey offline; the
    // unread mark is a blue letter.
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    if (status == kBlinkBild) {
        p.setPen(QPen(QColor(20, 60, 140), 1));
        p.setBrush(QColor(90, 150, 230));
        p.drawRect(QRectF(1.5, 3.5, 13, 9));
        p.drawLine(QPointF(1.5, 3.5), QPointF(8, 9));
        p.drawLine(QPointF(14.5, 3.5), QPointF(8, 9));
        return QIcon(bild);
    }
    QColor farbe(150, 150, 150);
    if (status == ChatRegeln::kOnline)
        farbe = QColor(40, 170, 60);
    else if (status == ChatRegeln::kAbwesend)
        farbe = QColor(240, 170, 20);
    else if (status == ChatRegeln::kBeschaeftigt)
        farbe = QColor(210, 40, 40);
    p.setPen(QPen(farbe.darker(140), 1));
    // Offline is a hollow ring, while an unknown code gives a filled grey disc.
    p.setBrush(status == ChatRegeln::kOffline ? QBrush(Qt::white) : QBrush(farbe));
    p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    // Clock hands and a bar tell away and busy apart without relying on colour.
    if (status == ChatRegeln::kAbwesend) {
        p.setPen(QPen(Qt::white, 1.4));
        p.drawLine(QPointF(8, 8), QPointF(8, 4.5));
        p.drawLine(QPointF(8, 8), QPointF(10.5, 9.5));
    } else if (status == ChatRegeln::kBeschaeftigt) {
        p.setPen(QPen(Qt::white, 1.8));
        p.drawLine(QPointF(5, 8), QPointF(11, 8));
    }
    return QIcon(bild);
}

// Falls back to the loopback address if the library finds no IPv4 address, so the result is not
// empty.
QString TcrmChatForm::EigeneAdresse()
{
    const QString a = netzBibliothek().eigeneIPv4Adresse();
    return a.isEmpty() ? QStringLiteral("127.0.0.1") : a;
}

// Builds the window without opening the port or announcing anything; that is left to Starten(). A
// configured port above 0 is used, otherwise 4524. The same port serves for listening and for
// connecting, so the workstations have to agree on it.
TcrmChatForm::TcrmChatForm(Database& db, int eigeneId, QWidget* parent, const QString& eigeneAdresse)
    : QWidget(parent, Qt::Window)
    , m_db(db)
    , m_eigeneId(eigeneId)
    , m_eigeneAdresse(eigeneAdresse)
    , m_port(Vars && Vars->ChatPort > 0 ? Vars->ChatPort : 4524)
{
    setObjectName(QStringLiteral("TcrmChatForm"));
    setWindowTitle(QStringLiteral("Textnachrichten"));
    // Kept before any blinking, because the tick replaces the application's icon and needs this
    // one to alternate with.
    m_programmIcon = QApplication::windowIcon();

    einstellungenLesen();
    m_verlaufDatei = verlaufDatei();
    // Typed codes become pictures only when the pictures are there.
    if (Vars) {
        // The first two pictures stand for the whole set. If one is missing, m_bildOrdner stays
        // empty, and then typed codes remain text and the view loads no picture.
        const QString ordner = Vars->DatenPfad + QStringLiteral("jpg/");
        const auto& e = ChatRegeln::Emoticons();
        if (QFileInfo::exists(ordner + QLatin1String(e[0].datei)) && QFileInfo::exists(ordner + QLatin1String(e[1].datei)))
            m_bildOrdner = ordner;
    }

    // Top: the own status and the settings.
    auto* kopf = new QHBoxLayout;
    m_meinStatus = new QComboBox(this);
    m_meinStatus->setObjectName(QStringLiteral("cxBarEditItemMeinStatus"));
    for (int s : {ChatRegeln::kOnline, ChatRegeln::kAbwesend, ChatRegeln::kBeschaeftigt})
        m_meinStatus->addItem(statusBild(s), statusText(s), s);
    auto* statusLabel = new QLabel(QStringLiteral("Mein Status:"), this);
    statusLabel->setBuddy(m_meinStatus);
    kopf->addWidget(statusLabel);
    kopf->addWidget(m_meinStatus);
    kopf->addStretch(1);
    auto* hilfe = new QToolButton(this);
    hilfe->setObjectName(QStringLiteral("dxBarButtonHilfe"));
    hilfe->setText(QStringLiteral("Hilfe"));
    hilfe->setShortcut(QKeySequence(Qt::Key_F1));
    connect(hilfe, &QToolButton::clicked, this, [] { showHelp(540); });
    auto* einstellungen = new QToolButton(this);
    einstellungen->setObjectName(QStringLiteral("dxBarButtonEinstellungen"));
    einstellungen->setText(QStringLiteral("Einstellungen"));
    connect(einstellungen, &QToolButton::clicked, this, &TcrmChatForm::einstellungenZeigen);
    kopf->addWidget(einstellungen);
    kopf->addWidget(hilfe);

    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("cxCheckListBoxM"));
    m_liste->setFixedWidth(150);

    m_gespraech = new QGroupBox(this);
    m_gespraech->setObjectName(QStringLiteral("cxGroupBoxChat"));
    m_ansicht = new ChatAnsicht(m_bildOrdner, m_gespraech);
    m_ansicht->setObjectName(QStringLiteral("WebBrowser1"));
    m_ansicht->setFrameShape(QFrame::NoFrame);
    m_editor = new QTextEdit(m_gespraech);
    m_editor->setObjectName(QStringLiteral("HTMLEdit"));
    // Pasted text arrives without formatting. Emoticons still get in, because they are inserted
    // through a text cursor.
    m_editor->setAcceptRichText(false);
    m_editor->setFont(QFont(QStringLiteral("Calibri")));
    m_editor->setFixedHeight(90);
    // Lets eventFilter() see the Enter key before the editor turns it into a line break.
    m_editor->installEventFilter(this);

    auto* einfuegen = new QLabel(QStringLiteral("Einfügen:"), m_gespraech);
    m_smiley = new QToolButton(m_gespraech);
    m_smiley->setObjectName(QStringLiteral("dxBarButtonSmiley"));
    m_smiley->setText(QStringLiteral("Smiley"));
    m_smiley->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_smiley->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(m_smiley);
    for (int n = 0; n < ChatRegeln::Emoticons().size(); ++n) {
        const ChatRegeln::Emoticon& e = ChatRegeln::Emoticons()[n];
        // n is the position in the emoticon table, which emoticonEinfuegen() uses to find the
        // file.
        QAction* a = menu->addAction(QString::fromUtf8(e.titel), this, [this, n] { emoticonEinfuegen(n); });
        if (!m_bildOrdner.isEmpty())
            a->setIcon(QIcon(m_bildOrdner + QLatin1String(e.datei)));
    }
    m_smiley->setMenu(menu);
    if (!m_bildOrdner.isEmpty())
        m_smiley->setIcon(QIcon(m_bildOrdner + QLatin1String(ChatRegeln::Emoticons()[0].datei)));
    m_senden = new QPushButton(QStringLiteral("&Senden"), m_gespraech);
    m_senden->setObjectName(QStringLiteral("btnSenden"));

    auto* leiste = new QHBoxLayout;
    leiste->addWidget(einfuegen);
    leiste->addWidget(m_smiley);
    leiste->addStretch(1);
    leiste->addWidget(m_senden);
    auto* gl = new QVBoxLayout(m_gespraech);
    gl->addWidget(m_ansicht, 1);
    gl->addLayout(leiste);
    gl->addWidget(m_editor);

    auto* mitte = new QHBoxLayout;
    mitte->addWidget(m_liste);
    mitte->addWidget(m_gespraech, 1);
    auto* haupt = new QVBoxLayout(this);
    haupt->addLayout(kopf);
    haupt->addLayout(mitte, 1);

    connect(m_liste, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { MitarbeiterAnzeigen(m_liste->row(item)); });
    connect(m_senden, &QPushButton::clicked, this, &TcrmChatForm::SendenClick);
    // activated fires on a choice by the user and not on setCurrentIndex(), so MeinStatusSetzen()
    // can adjust the box without calling itself.
    connect(m_meinStatus, &QComboBox::activated, this, [this](int i) { MeinStatusSetzen(m_meinStatus->itemData(i).toInt()); });
    connect(m_editor, &QTextEdit::textChanged, this, &TcrmChatForm::emoticonsErsetzen);

    m_timerBlinken = new QTimer(this);
    m_timerBlinken->setObjectName(QStringLiteral("TimerBlinken"));
    m_timerBlinken->setInterval(1000);
    connect(m_timerBlinken, &QTimer::timeout, this, &TcrmChatForm::blinkenTick);

    // One delivery can hold several lines, so it is split first and each line is handled on its
    // own, with the sender's address.
    m_server = netzBibliothek().tcpLauscher();
    m_server->setBeiEmpfang([this](const QString& adresse, const QByteArray& daten) {
        for (const QString& zeile : ChatRegeln::Zerlegen(daten))
            Empfangen(adresse, zeile);
    });
    m_client = netzBibliothek().tcpVerbindung();
    // Success, error and disconnect all end the wait in verbinden(), which then looks at the state
    // itself. Outside such a wait m_warten is null and these events pass without effect.
    const auto aufwecken = [this] {
        if (m_warten)
            m_warten->quit();
    };
    m_client->setBeiVerbunden(aufwecken);
    m_client->setBeiFehler(aufwecken);
    m_client->setBeiGetrennt(aufwecken);

    TVarsMessages::ApplyVistaLook(this);
    TVarsMessages::LoadFormPos(QStringLiteral("TcrmChatForm"), this);
    // The fixed size shrinks on small screens: with an available height of 540 the window becomes
    // 480 high instead of 503.
    QSize groesse(617, 503);
    if (const QScreen* s = screen())
        groesse = groesse.boundedTo(QSize(s->availableGeometry().width() - 40, s->availableGeometry().height() - 60));
    setFixedSize(groesse);

    // Needs m_liste, which it fills alongside m_kollegen.
    kollegenLaden();
    m_verlauf = ChatRegeln::VerlaufLesen(m_verlaufDatei);
}

// Decides what remains of the history: for the settings 1 and 2 it is shortened and written, for
// other values the file is deleted. Signing off is not done here but in Beenden().
TcrmChatForm::~TcrmChatForm()
{
    // Comes first, since it still uses the list, and the timer must not fire into a half-destroyed
    // window.
    blinkenAus();
    // With "Verlauf nicht speichern" nothing is kept, also not an older file.
    if (m_chatTage == 1 || m_chatTage == 2) {
        m_verlauf = ChatRegeln::VerlaufKuerzen(m_verlauf, m_chatTage, QDate::currentDate());
        verlaufSpeichern();
    } else {
        QFile::remove(m_verlaufDatei);
    }
}

// Loads the other employees who have a nickname, sorted by it. The order of steps matters:
// bildSetzen() reaches for the list row, so the row must exist before it is called.
void TcrmChatForm::kollegenLaden()
{
    m_kollegen.clear();
    m_liste->clear();
    Query q(m_db, QStringLiteral("select ID, NICKNAME, IP_ADRESSE, CHAT_STATUS from MITARBEITER "
                                 "where ID <> :ID and NICKNAME is not null and trim(NICKNAME) <> '' order by NICKNAME"));
    q.bind(QStringLiteral("ID"), m_eigeneId);
    q.exec();
    while (q.next()) {
        Kollege k;
        k.id = q.value(0).toInt();
        k.nickname = q.value(1).toString();
        k.adresse = q.value(2).toString();
        const int s = q.value(3).toInt();
        // A stored value outside the range from kOnline to kOffline counts as offline.
        k.status = s >= ChatRegeln::kOnline && s <= ChatRegeln::kOffline ? s : ChatRegeln::kOffline;
        m_kollegen.append(k);
        m_liste->addItem(new QListWidgetItem(k.nickname));
        bildSetzen(int(m_kollegen.size()) - 1);
    }
}

// Redraws a row from the colleague's stored state. Besides showing a new status, it replaces a
// blinking mark by the normal picture.
void TcrmChatForm::bildSetzen(int index)
{
    if (index < 0 || index >= m_kollegen.size())
        return;
    QListWidgetItem* item = m_liste->item(index);
    item->setIcon(statusBild(m_kollegen[index].status));
    item->setToolTip(statusText(m_kollegen[index].status));
    item->setData(Qt::UserRole, m_kollegen[index].id);
}

// Finds the sender of a line. Colleagues who have signed off have an empty address, so an empty
// search value must not match; -1 also stands for an unknown sender, whose status and text lines
// are dropped by Empfangen().
int TcrmChatForm::kollegeNachAdresse(const QString& adresse) const
{
    if (adresse.isEmpty())
        return -1;
    for (int i = 0; i < m_kollegen.size(); ++i)
        if (m_kollegen[i].adresse == adresse)
            return i;
    return -1;
}

int TcrmChatForm::kollegenStatus(const QString& nickname) const
{
    for (const Kollege& k : m_kollegen)
        if (k.nickname == nickname)
            return k.status;
    return -1;
}

bool TcrmChatForm::kollegeBlinkt(const QString& nickname) const
{
    for (const Kollege& k : m_kollegen)
        if (k.nickname == nickname)
            return k.blinken;
    return false;
}

bool TcrmChatForm::lauscht() const { return m_server->lauscht(); }

// Publishes where this program can be reached. A null QVariant, as Beenden() passes it, sets
// IP_ADRESSE to null, and the query in SendStatusToAll() of other workstations then skips this
// user.
void TcrmChatForm::eigenenStatusSchreiben(const QVariant& adresse, int status)
{
    UnitOfWork uow(m_db);
    m_db.execute(QStringLiteral("update MITARBEITER set IP_ADRESSE = :IP, CHAT_STATUS = :S where ID = :ID"),
                 {{QStringLiteral("IP"), adresse}, {QStringLiteral("S"), status}, {QStringLiteral("ID"), m_eigeneId}});
    uow.commit();
}

// Starts the chat hidden in the background. An employee without a nickname takes no part and gets
// nullptr, so callers have to expect that. If the port cannot be opened, the form is still
// returned, but the start is not announced and the reason goes to the log.
TcrmChatForm* TcrmChatForm::Starten(Database& db, int eigeneId, QWidget* parent, const QString& eigeneAdresse,
                                    const QString& lauschen)
{
    const QString nick = db.scalar(QStringLiteral("select NICKNAME from MITARBEITER where ID = :ID"), {{QStringLiteral("ID"), eigeneId}})
                             .toString()
                             .trimmed();
    if (nick.isEmpty())
        return nullptr;
    auto* f = new TcrmChatForm(db, eigeneId, parent, eigeneAdresse.isEmpty() ? EigeneAdresse() : eigeneAdresse);
    f->hide();
    f->eigenenStatusSchreiben(f->m_eigeneAdresse, ChatRegeln::kOnline);
    // The port has to be open before the announcement, because colleagues may write as soon as
    // they have heard of this program.
    if (f->m_server->lauschen(lauschen, quint16(f->m_port)))
        f->SendStatusToAll(ChatRegeln::kStart);
    else
        qCWarning(lcChat).noquote() << "chat port" << f->m_port << "not open:" << f->m_server->fehlerText();
    return f;
}

// Can be called repeatedly: the flag is set before the work, so a second call does nothing even if
// the first one failed. A database error is logged and does not keep the sockets from being
// closed.
void TcrmChatForm::Beenden()
{
    if (m_beendet)
        return;
    m_beendet = true;
    try {
        // Goes out while the listener and the client still exist; both are closed at the end.
        SendStatusToAll(ChatRegeln::kOffline);
        eigenenStatusSchreiben(QVariant(), ChatRegeln::kOffline);
    } catch (const DbError& e) {
        qCWarning(lcChat).noquote() << "chat end not written:" << e.message();
    }
    m_client->abbrechen();
    m_server->schliessen();
}

// Sends a control line to the colleagues whom the database lists as reachable, one after another
// over the single client. An unreachable one can cost the full wait: three of them take about 15
// seconds.
void TcrmChatForm::SendStatusToAll(int status)
{
    const QString zeile = ChatRegeln::Steuerzeile(status, m_eigeneId);
    struct Ziel {
        int id;
        QString adresse;
    };
    // The targets are copied first, so the query is finished before the sending starts, which runs
    // an event loop while it waits.
    QList<Ziel> ziele;
    {
        // A status of 0 or none counts as offline.
        Query q(m_db, QStringLiteral("select ID, IP_ADRESSE from MITARBEITER where ID <> :ID and IP_ADRESSE is not null "
                                     "and coalesce(CHAT_STATUS, 0) not in (0, 104)"));
        q.bind(QStringLiteral("ID"), m_eigeneId);
        q.exec();
        while (q.next())
            ziele.append({q.value(0).toInt(), q.value(1).toString()});
    }
    // Leaving: colleagues marked online beyond the other attachments shut down
    // without saying so, and waiting for each of them would hold up the exit.
    if (status == ChatRegeln::kOffline && !ChatRegeln::OfflineSenden(m_db.attachmentCount(), int(ziele.size())))
        return;
    // Filled at the start only. Whoever cannot be reached then has probably ended without signing
    // off, so the entry in the database is cleared.
    QList<int> unerreichbar;
    for (const Ziel& z : ziele)
        if (!Senden(z.adresse, zeile) && status == ChatRegeln::kStart)
            unerreichbar.append(z.id);
    if (unerreichbar.isEmpty())
        return;
    UnitOfWork uow(m_db);
    // 104 is a code that the query above leaves out, so later announcements no longer try these
    // colleagues.
    for (int id : unerreichbar)
        m_db.execute(QStringLiteral("update MITARBEITER set IP_ADRESSE = null, CHAT_STATUS = 104 where ID = :ID"),
                     {{QStringLiteral("ID"), id}});
    uow.commit();
}

// Makes sure the client is connected to the given address and waits for it if needed. A finished
// connection to that address is reused, and an attempt already running towards it, perhaps begun
// by MitarbeiterAnzeigen(), is just awaited. Otherwise the old connection ends and a new one
// begins. On failure the client is reset, so the next call starts afresh.
bool TcrmChatForm::verbinden(const QString& adresse)
{
    if (m_client->zustand() == Zustand::Verbunden && m_client->gegenstelleAdresse() == adresse)
        return true;
    if (m_client->zustand() != Zustand::Verbindet || m_client->gegenstelleName() != adresse) {
        // what is still on its way to the former partner goes out first
        if (m_client->zustand() == Zustand::Verbunden && m_client->ausstehend() > 0)
            m_client->warteGeschrieben(1000);
        m_client->abbrechen();
        // From the own address, so that the colleague finds this workstation by it.
        if (!m_eigeneAdresse.isEmpty())
            m_client->binden(m_eigeneAdresse);
        m_client->verbinden(adresse, quint16(m_port));
    }
    if (m_client->zustand() != Zustand::Verbunden) {
        QEventLoop warten;
        QTimer uhr;
        uhr.setSingleShot(true);
        connect(&uhr, &QTimer::timeout, &warten, &QEventLoop::quit);
        // connected, an error or the end of the connection wake it as well
        m_warten = &warten;
        uhr.start(kVerbindenMs);
        // The loop below delivers events, so the user can click and lines can arrive during the
        // wait. This flag makes Senden() refuse a second transmission over the same client
        // meanwhile.
        m_verbindet = true;
        // An attempt that failed at once reported this before m_warten was set, so nothing would
        // wake the loop until the timer. In that case the wait is left out.
        if (m_client->zustand() != Zustand::Getrennt)
            warten.exec();
        m_verbindet = false;
        m_warten = nullptr;
    }
    if (m_client->zustand() == Zustand::Verbunden)
        return true;
    m_client->abbrechen();
    return false;
}

// Sends one line, either a control line or a message, to an address. Failures of both kinds show a
// red notice, except when another connection attempt is running: then the call returns false
// without a word. The editor is emptied only after success, so a message that was not sent can be
// tried again.
bool TcrmChatForm::Senden(const QString& adresse, const QString& zeile)
{
    if (m_verbindet)
        return false;
    const bool steuer = ChatRegeln::IstSteuerzeile(zeile);
    if (adresse.isEmpty() || !verbinden(adresse)) {
        NachrichtAnzeigen(kNichtGesendet, kHinweis, QStringLiteral("red"));
        return false;
    }
    const QByteArray daten = ChatRegeln::Kodieren(zeile);
    // Fewer bytes accepted than handed over counts as failure, since the receiver would get a cut
    // line.
    const bool gesendet = m_client->schreiben(daten) == daten.size();
    m_client->leeren();
    if (!gesendet) {
        NachrichtAnzeigen(kNichtGesendet, kHinweis, QStringLiteral("red"));
        return false;
    }
    // Control lines end here unseen; just messages appear in the conversation and in the history.
    if (!steuer) {
        NachrichtAnzeigen(zeile, QStringLiteral("Ich"), QStringLiteral("green"));
        m_editor->clear();
        m_editor->setFont(QFont(QStringLiteral("Calibri")));
        m_verlauf.append({m_partnerId, zeile, QDateTime::currentDateTime(), true});
    }
    return true;
}

// Applies one received line to the colleagues in memory; the database is left alone. The blink
// timer pauses during the work and is started again if it was running or if a new unread message
// came in.
void TcrmChatForm::Empfangen(const QString& adresse, const QString& zeile)
{
    const bool blinkte = m_timerBlinken->isActive();
    m_timerBlinken->stop();
    const ChatRegeln::Zeile z = ChatRegeln::Lesen(zeile);
    switch (z.art) {
    case ChatRegeln::Zeile::Verbinden:
        // Keeps an address with one colleague at most. If ID 7 reports from the address that ID 3
        // held, 3 goes offline and loses it; otherwise kollegeNachAdresse() could still return 3
        // for lines from 7.
        for (int i = 0; i < m_kollegen.size(); ++i)
            if (m_kollegen[i].id != z.wert && m_kollegen[i].adresse == adresse) {
                // one program per workstation: whoever was there before has left it
                m_kollegen[i].adresse.clear();
                m_kollegen[i].status = ChatRegeln::kOffline;
                bildSetzen(i);
                if (i == m_auswahl)
                    m_partnerAdresse.clear();
            }
        for (int i = 0; i < m_kollegen.size(); ++i)
            if (m_kollegen[i].id == z.wert) {
                m_kollegen[i].status = ChatRegeln::kOnline;
                m_kollegen[i].adresse = adresse;
                bildSetzen(i);
                // The selected partner's address is held a second time in m_partnerAdresse and has
                // to follow, because SendenClick() sends to that copy.
                if (i == m_auswahl) {
                    m_partnerAdresse = adresse;
                    m_partnerNickname = m_kollegen[i].nickname;
                }
            }
        break;
    case ChatRegeln::Zeile::Status:
        // A status line is assigned by its sender's address alone; from an unknown address it has
        // no effect.
        if (const int i = kollegeNachAdresse(adresse); i >= 0) {
            m_kollegen[i].status = z.wert;
            if (z.wert == ChatRegeln::kOffline) {
                // Without an address, later lines from there no longer match this colleague until
                // a new start is announced.
                m_kollegen[i].adresse.clear();
                if (i == m_auswahl)
                    m_partnerAdresse.clear();
            }
            bildSetzen(i);
        }
        break;
    case ChatRegeln::Zeile::Nachricht:
        if (const int i = kollegeNachAdresse(adresse); i >= 0) {
            Kollege& k = m_kollegen[i];
            // A colleague still listed as offline gets neither mark nor sound, but the message is
            // kept all the same.
            if (k.status != ChatRegeln::kOffline) {
                k.blinken = true;
                if (m_chatSound)
                    QApplication::beep();
            }
            m_verlauf.append({k.id, zeile, QDateTime::currentDateTime(), false});
            // The mark stays even if the conversation is open; MitarbeiterAnzeigen() clears it
            // when the name is clicked.
            if (i == m_auswahl)
                NachrichtAnzeigen(zeile, k.nickname, QStringLiteral("black"));
            if (k.blinken) {
                m_timerBlinken->start();
                return;
            }
        }
        break;
    case ChatRegeln::Zeile::Ungueltig:
        // malformed control lines and messages carrying the marker
        break;
    }
    if (blinkte)
        m_timerBlinken->start();
}

// Makes a colleague the partner: copies name, address and ID, brings the connection into line,
// clears the unread flag and rebuilds the page. An index outside the list is ignored.
void TcrmChatForm::MitarbeiterAnzeigen(int index)
{
    if (index < 0 || index >= m_kollegen.size())
        return;
    const bool blinkte = m_timerBlinken->isActive();
    m_timerBlinken->stop();
    m_auswahl = index;
    Kollege& k = m_kollegen[index];
    m_liste->setCurrentRow(index);
    m_gespraech->setTitle(k.nickname);
    m_partnerAdresse = k.adresse;
    m_partnerNickname = k.nickname;
    m_partnerId = k.id;
    // A connection to somebody else is given up, also when the new partner has no address. One
    // that already leads to the new partner, by name or by address, is kept.
    if (m_client->zustand() != Zustand::Getrennt && m_client->gegenstelleName() != m_partnerAdresse
        && m_client->gegenstelleAdresse() != m_partnerAdresse)
        m_client->abbrechen();
    // Connects ahead without waiting, so that the first message need not wait for it. If this
    // fails, verbinden() tries again when something is sent.
    if (!m_partnerAdresse.isEmpty() && m_client->zustand() == Zustand::Getrennt) {
        if (!m_eigeneAdresse.isEmpty())
            m_client->binden(m_eigeneAdresse);
        m_client->verbinden(m_partnerAdresse, quint16(m_port));
    }
    k.blinken = false;
    bildSetzen(index);
    // Has to come after m_partnerId and m_partnerNickname are set, since the rebuild filters and
    // labels by them.
    seiteNeuAufbauen();
    if (blinkte)
        m_timerBlinken->start();
}

// Formats one entry: a line with sender and time, and the text below. The three values are filled
// in by one arg() call, so a "%3" in a nickname is not replaced in turn, and the text is appended
// afterwards for the same reason. The sender is escaped here; colour and time go in as given.
QString TcrmChatForm::block(const QString& sender, const QString& farbe, const QString& zeit, const QString& text) const
{
    return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\" width=\"100%\">\r\n"
                          "<colgroup><col width=\"70%\"></colgroup>\r\n"
                          "<tr>\r\n"
                          "<td><font SIZE=\"-1\" color=%1><b>%2</b></font></td>\r\n"
                          "<td align=\"right\"><font size=\"-1\" color=gray>%3</font></td>\r\n"
                          "</tr>\r\n"
                          "</table><hr color=gray SIZE=1 NOSHADE valign=top>\r\n")
               .arg(farbe, sender.toHtmlEscaped(), zeit)
           + ChatRegeln::AnzeigeHtml(text, m_bildOrdner) + QStringLiteral("<br><br>");
}

QString TcrmChatForm::seite() const
{
    return QStringLiteral("<html>\r\n<head><title>crm_chat</title></head>\r\n<body>\r\n"
                          "<basefont face=\"calibri, verdana, arial\">\r\n")
           + m_bloecke.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n</body>\r\n</html>");
}

// Replaces the whole document and scrolls to its end, so that the newest entry is visible.
void TcrmChatForm::seiteZeigen()
{
    m_ansicht->setHtml(seite());
    m_ansicht->verticalScrollBar()->setValue(m_ansicht->verticalScrollBar()->maximum());
}

// Adds to the page shown, not to m_verlauf. Notices about failed sending therefore disappear with
// the next rebuild, while callers store real messages in the history themselves.
void TcrmChatForm::NachrichtAnzeigen(const QString& text, const QString& sender, const QString& farbe)
{
    m_bloecke.append(block(sender, farbe, QTime::currentTime().toString(QStringLiteral("hh:mm")), text));
    seiteZeigen();
}

// Shared pointer to the one chat window; QPointer turns null by itself when the window is
// destroyed.
QPointer<TcrmChatForm>& TcrmChatForm::fenster()
{
    static QPointer<TcrmChatForm> f;
    return f;
}

QString TcrmChatForm::verlaufDatei()
{
    return UserDatenPfad + QStringLiteral("crmChatVerlauf.txt");
}

// Without stored values Enter makes a line break, no sound is played and the history is not kept,
// because 0 is neither of the two values that save it.
void TcrmChatForm::einstellungenLesen()
{
    const IniFile ini(UserDatenPfad + QStringLiteral("DOMV.INI"));
    m_chatTage = ini.readInteger(QStringLiteral("CRM"), QStringLiteral("CHATTAGE"), 0);
    m_chatEnter = ini.readBool(QStringLiteral("CRM"), QStringLiteral("CHATENTER"), false);
    m_chatSound = ini.readBool(QStringLiteral("CRM"), QStringLiteral("CHATSOUND"), false);
}

void TcrmChatForm::einstellungenZeigen()
{
    TcrmEinstellungenForm dlg(m_db, this);
    dlg.bereichAusblenden();
    dlg.seiteZeigen(TcrmEinstellungenForm::Chat);
    dlg.exec();
    // The dialog stores the chat options whenever it closes.
    einstellungenLesen();
}

// Clears the history in memory for all colleagues, not just for the partner shown. The file
// changes with the next save or when the form ends.
void TcrmChatForm::VerlaufLeeren()
{
    m_verlauf.clear();
    m_bloecke.clear();
    m_ansicht->setHtml(QString());
}

// Builds the page from the history of the current partner. Entries of today show the time alone,
// older ones the date as well. Received entries appear in grey here, whereas a newly arriving
// message is black.
void TcrmChatForm::seiteNeuAufbauen()
{
    m_bloecke.clear();
    const QDate heute = QDate::currentDate();
    for (const ChatRegeln::Eintrag& e : m_verlauf) {
        if (e.mitarbeiterId != m_partnerId || e.text.isEmpty())
            continue;
        const QString zeit = e.datumZeit.toString(e.datumZeit.date() == heute ? QStringLiteral("hh:mm") : QStringLiteral("dd.MM.yy hh:mm"));
        m_bloecke.append(e.ich ? block(QStringLiteral("Ich"), QStringLiteral("green"), zeit, e.text)
                               : block(m_partnerNickname, QStringLiteral("gray"), zeit, e.text));
    }
    seiteZeigen();
}

// An empty partner address means that the colleague is not signed in. Otherwise the editor's
// content is reduced to the chat's own form and checked; if the check objects, its text is shown
// and the input stays for correction.
void TcrmChatForm::SendenClick()
{
    if (m_partnerAdresse.isEmpty()) {
        MsgDlg(QStringLiteral("Der Mitarbeiter ist nicht angemeldet. Textnachricht kann nicht gesendet werden. Sie können einen "
                              "Termin, Aufgabe oder Anruf (Gesprächsnotiz) für diesen Mitarbeiter anlegen."),
               MsgKind::Information);
        m_editor->setFocus();
        return;
    }
    const QString text = ChatRegeln::Reduzieren(ChatRegeln::EditorHtml(*m_editor->document()));
    if (!text.isEmpty()) {
        if (const QString fehler = ChatRegeln::Pruefen(text); !fehler.isEmpty())
            MsgDlg(fehler, MsgKind::Information);
        else
            Senden(m_partnerAdresse, text);
    }
    m_editor->setFocus();
}

// Stores the new status first and tells the colleagues afterwards, so a database error ends the
// change before anyone hears of it. The box is adjusted for calls that do not come from it.
void TcrmChatForm::MeinStatusSetzen(int status)
{
    if (const int i = m_meinStatus->findData(status); i >= 0 && i != m_meinStatus->currentIndex())
        m_meinStatus->setCurrentIndex(i);
    try {
        UnitOfWork uow(m_db);
        m_db.execute(QStringLiteral("update MITARBEITER set CHAT_STATUS = :S where ID = :ID"),
                     {{QStringLiteral("S"), status}, {QStringLiteral("ID"), m_eigeneId}});
        uow.commit();
    } catch (const DbError& e) {
        MsgDlg(e.message(), MsgKind::Error);
        return;
    }
    SendStatusToAll(status);
}

// Runs once a second and switches between mark and normal picture, for the list as well as for the
// chat buttons and the program icon.
void TcrmChatForm::blinkenTick()
{
    bool einer = false;
    m_blinkPhase = !m_blinkPhase;
    // While the window is minimised the list is not redrawn; the buttons and the program icon go
    // on blinking.
    const bool zeigen = !(isVisible() && isMinimized());
    for (int i = 0; i < m_kollegen.size(); ++i) {
        if (!m_kollegen[i].blinken)
            continue;
        einer = true;
        if (zeigen)
            m_liste->item(i)->setIcon(m_blinkPhase ? statusBild(kBlinkBild) : QIcon());
    }
    if (!einer) {
        blinkenAus();
        return;
    }
    // The chat commands of the main and the CRM window and the program's icon
    // alternate with the unread mark.
    const QIcon zeichen = statusBild(kBlinkBild);
    for (QWidget* w : QApplication::topLevelWidgets())
        for (const char* name : {"dxBarButtonChat", "dxBarLargeButtonChat"})
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>(QLatin1String(name))) {
                // The original icon is saved on the button the first time only. Saving it again
                // later would store the unread mark as the original.
                if (!b->property("domvChatBild").isValid())
                    b->setProperty("domvChatBild", QVariant::fromValue(b->icon()));
                b->setIcon(m_blinkPhase ? zeichen : b->property("domvChatBild").value<QIcon>());
            }
    QApplication::setWindowIcon(m_blinkPhase ? zeichen : m_programmIcon);
}

void TcrmChatForm::blinkenAus()
{
    m_timerBlinken->stop();
    if (!m_blinkPhase)
        return;
    m_blinkPhase = false;
    for (int i = 0; i < m_kollegen.size(); ++i)
        bildSetzen(i);
    for (QWidget* w : QApplication::topLevelWidgets())
        for (const char* name : {"dxBarButtonChat", "dxBarLargeButtonChat"})
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>(QLatin1String(name)))
                if (b->property("domvChatBild").isValid())
                    b->setIcon(b->property("domvChatBild").value<QIcon>());
    QApplication::setWindowIcon(m_programmIcon);
}

// Runs after each change of the text and turns typed codes into pictures. ":-(" after a blank is
// replaced, but at the very beginning or after a letter it stays text, while ":-)" is replaced
// anywhere. Does nothing without the picture folder.
void TcrmChatForm::emoticonsErsetzen()
{
    if (m_bildOrdner.isEmpty() || m_ersetzt)
        return;
    // Removing the code and inserting the picture change the text again and would call this method
    // from within itself.
    m_ersetzt = true;
    // ":-)" at once, ":-(" and ";-)" after a blank.
    const struct {
        int n;
        const char* muster;
        bool nachLeerzeichen;
    } regeln[] = {{0, ":-)", false}, {1, ":-(", true}, {2, ";-)", true}};
    QTextDocument* doc = m_editor->document();
    for (const auto& r : regeln) {
        const QString muster = QString::fromLatin1(r.muster);
        QTextCursor c = doc->find(muster);
        while (!c.isNull()) {
            const int anfang = c.selectionStart();
            const bool passt = !r.nachLeerzeichen || (anfang > 0 && doc->characterAt(anfang - 1).isSpace());
            if (passt) {
                const QString datei = m_bildOrdner + QLatin1String(ChatRegeln::Emoticons()[r.n].datei);
                const QUrl url = QUrl::fromLocalFile(datei);
                // Registers the loaded picture under the URL that the image format names, so the
                // editor finds it there.
                doc->addResource(QTextDocument::ImageResource, url, QImage(datei));
                c.removeSelectedText();
                QTextImageFormat bild;
                bild.setName(url.toString());
                c.insertImage(bild);
            }
            // Continues behind the last hit, whether it was replaced or left; a search from the
            // start would find a skipped code again without end.
            c = doc->find(muster, c);
        }
    }
    m_ersetzt = false;
}

// Builds the path from Vars and not from m_bildOrdner, which may be empty, so a single existing
// picture can be inserted even if others are missing.
void TcrmChatForm::emoticonEinfuegen(int n)
{
    const QString datei = (Vars ? Vars->DatenPfad + QStringLiteral("jpg/") : QString()) + QLatin1String(ChatRegeln::Emoticons()[n].datei);
    if (!QFileInfo::exists(datei)) {
        MsgDlg(datei + QStringLiteral(" wurde verschoben oder entfernt. Einfügen nicht möglich."), MsgKind::Information);
        return;
    }
    const QUrl url = QUrl::fromLocalFile(datei);
    m_editor->document()->addResource(QTextDocument::ImageResource, url, QImage(datei));
    QTextImageFormat bild;
    bild.setName(url.toString());
    // Keeps the insertion from starting a replacement run through textChanged.
    m_ersetzt = true;
    m_editor->textCursor().insertImage(bild);
    m_ersetzt = false;
    m_editor->setFocus();
}

// With the Enter option on, Return and the keypad's Enter send the message, and Shift with either
// still makes a line break. Returning true keeps the key from the editor, which would otherwise
// add an empty line to the input.
bool TcrmChatForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_editor && e->type() == QEvent::KeyPress && m_chatEnter) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & Qt::ShiftModifier)) {
            SendenClick();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// Writes under the same settings as the destructor, but without shortening or deleting. A failure
// is logged and does not stop the closing.
void TcrmChatForm::verlaufSpeichern()
{
    if ((m_chatTage == 1 || m_chatTage == 2) && !ChatRegeln::VerlaufSchreiben(m_verlaufDatei, m_verlauf))
        qCWarning(lcChat).noquote() << "chat history not written:" << m_verlaufDatei;
}

// The first colleague is chosen when the window first appears, since a selection also starts a
// connection and the form begins hidden. An earlier choice is respected.
void TcrmChatForm::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_ersteAnzeige) {
        m_ersteAnzeige = false;
        if (m_auswahl < 0 && !m_kollegen.isEmpty())
            MitarbeiterAnzeigen(0);
    }
}

// Saves position and history in both cases. Unless Freigeben is set, the close is refused and the
// window just hidden, so the listener goes on receiving.
void TcrmChatForm::closeEvent(QCloseEvent* e)
{
    TVarsMessages::SaveFormPos(QStringLiteral("TcrmChatForm"), this);
    verlaufSpeichern();
    blinkenAus();
    if (Freigeben) {
        e->accept();
        return;
    }
    // Closing only hides: the chat goes on.
    e->ignore();
    hide();
}

}
