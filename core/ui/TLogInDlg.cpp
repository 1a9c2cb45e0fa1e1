/*
 * Logs a user in, either as a staff member who also picks an administrator or directly as an
 * administrator. Login fills the lists, returns at once when there is nothing to choose or ask,
 * and otherwise runs the dialog; BtnAnmeldenClick checks the password and stores the choice in
 * Vars and the ini file. Two jobs leave the dialog's thread: the house count and the password
 * check. The row in a combo is also the index into the matching entry list, so both must be filled
 * in the same order.
 */
#include "core/ui/TLogInDlg.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/Passwords.h"
#include "core/TVars.h"
#include "core/db/Database.h"

#include <QComboBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <future>
#include <memory>
#include <utility>

namespace domv {
namespace {
const QString kPanelKennwort = QStringLiteral("Kennwort eingeben und Eingabe-Taste drücken ");
const QString kPanelOhne = QStringLiteral("Eingabe-Taste drücken oder Anmelden klicken ");

IniFile domvIni()
{
    return IniFile(UserDatenPfad + QStringLiteral("DOMV.INI"));
}
}

// The window flags name a title but no close button. The combos stay empty here; Login fills them.
TLogInDlg::TLogInDlg(Database& db, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint)
    , m_db(db)
{
    setObjectName(QStringLiteral("LogInDlg"));
    setWindowTitle(ProgrammTitel);
    m_logInAs = new QLabel(QStringLiteral("Anmelden als:"), this);
    m_staffCombo = new QComboBox(this);
    m_staffCombo->setObjectName(QStringLiteral("CBoxMitarbeiter"));
    m_administratorCombo = new QComboBox(this);
    m_administratorCombo->setObjectName(QStringLiteral("CBoxVerwalter"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("cxEditPassWort"));
    m_password->setPlaceholderText(QStringLiteral("Kennwort"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaxLength(Login::kMaxKennwortLaenge);
    m_notProtected = new QLabel(QStringLiteral("Nicht kennwortgeschützt"), this);
    m_houseCount = new QLabel(this);
    m_houseCount->setObjectName(QStringLiteral("cxLabelAnzObj"));
    m_logIn = new QPushButton(QStringLiteral("&Anmelden"), this);
    m_logIn->setObjectName(QStringLiteral("BtnAnmelden"));
    m_logIn->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    m_cancel->setObjectName(QStringLiteral("BtnAbbrechen"));
    m_cancel->setToolTip(QStringLiteral("Anmeldung abbrechen"));
    m_status0 = new QLabel(this);
    m_status1 = new QLabel(this);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_logInAs);
    lay->addWidget(m_staffCombo);
    lay->addWidget(m_administratorCombo);
    lay->addWidget(m_password);
    lay->addWidget(m_notProtected);
    lay->addWidget(m_houseCount);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_logIn);
    buttons->addWidget(m_cancel);
    lay->addLayout(buttons);
    auto* status = new QHBoxLayout;
    status->addWidget(m_status0);
    status->addWidget(m_status1, 1);
    lay->addLayout(status);
    lay->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_logIn, &QPushButton::clicked, this, &TLogInDlg::BtnAnmeldenClick);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_password, &QLineEdit::returnPressed, this, &TLogInDlg::BtnAnmeldenClick);
    connect(m_staffCombo, &QComboBox::currentIndexChanged, this, [this] {
        // Filling a combo already changes its current index. Until Login has finished filling, the
        // handlers stay quiet and Login makes the needed calls itself.
        if (!m_gefuellt)
            return;
        const int i = m_staffCombo->currentIndex();
        if (i >= 0)
            VerwaltungenLaden(m_mitarbeiter[i].id, Vars->AktVerwNr);
        eintragGewaehlt();
    });
    connect(m_administratorCombo, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_gefuellt)
            return;
        const int i = m_administratorCombo->currentIndex();
        ObjekteZaehlen(i >= 0 ? m_administratorCombo->itemData(i).toInt() : -1);
        // In staff mode the password belongs to the staff member, so another administrator leaves
        // the password field and the tries as they are.
        if (!m_staff)
            eintragGewaehlt();
    });
}

// The entry whose password counts: the staff member in staff mode, else the administrator. The
// pointer leads into the member list and holds only as long as that list is not changed; nullptr
// means nothing is selected.
const Login::Eintrag* TLogInDlg::kennwortEintrag() const
{
    const QList<Login::Eintrag>& l = m_staff ? m_mitarbeiter : m_verwalter;
    const int i = m_staff ? m_staffCombo->currentIndex() : m_administratorCombo->currentIndex();
    return (i >= 0 && i < l.size()) ? &l[i] : nullptr;
}

TLogInDlg::~TLogInDlg()
{
    // The count uses the connection and posts to this dialog: it ends first.
    if (m_zaehlung.valid())
        m_zaehlung.wait();
}

void TLogInDlg::eintragGewaehlt()
{
    // Another entry gets its own five tries.
    m_versuche.zuruecksetzen();
    const Login::Eintrag* e = kennwortEintrag();
    const bool mitKennwort = e && !e->kennwort.isEmpty();
    m_password->setVisible(mitKennwort);
    m_notProtected->setVisible(!mitKennwort);
    m_password->clear();
    if (mitKennwort)
        m_password->setFocus();
    m_status1->setText(mitKennwort ? kPanelKennwort : kPanelOhne);
}

void TLogInDlg::VerwaltungenLaden(int mitarbeiterId, int verwNr)
{
    // Without the blocker, clearing, adding and selecting would each run the combo's handler. It
    // lasts to the end of the method, so the houses are counted by the one direct call below.
    const QSignalBlocker block(m_administratorCombo);
    m_administratorCombo->clear();
    for (const Login::Eintrag& e : Login::verwaltungenFuer(m_db, mitarbeiterId))
        m_administratorCombo->addItem(e.text, e.id);
    // The wanted administrator is kept when this staff member has it, else the first one is taken:
    // 7 wanted from 3 and 5 selects 3. With an empty list idx stays -1, which disables the combo
    // and clears the count.
    int idx = m_administratorCombo->findData(verwNr);
    if (idx < 0 && m_administratorCombo->count() > 0)
        idx = 0;
    m_administratorCombo->setCurrentIndex(idx);
    m_administratorCombo->setEnabled(m_administratorCombo->count() > 0);
    ObjekteZaehlen(idx >= 0 ? m_administratorCombo->itemData(idx).toInt() : -1);
}

void TLogInDlg::ObjekteZaehlen(int verwNr)
{
    if (verwNr < 0 || m_administratorCombo->count() == 0) {
        m_houseCount->clear();
        return;
    }
    // Counted beside the dialog: the first statement on the houses reads their
    // table's description, which the dialog need not wait for. Only the count of
    // the administrator chosen last is shown.
    m_houseCount->clear();
    // Each count carries its own number. If a second administrator is chosen while count 1 runs,
    // m_zaehlStand becomes 2 and the late result of count 1 is dropped.
    const int stand = ++m_zaehlStand;
    // One count at a time. Waiting here cannot deadlock on the result, because it is posted with a
    // queued call that does not wait for this thread.
    if (m_zaehlung.valid())
        m_zaehlung.wait();
    m_zaehlung = m_db.nebenherZaehlen(Login::objekteZaehlenText(verwNr), [this, stand](std::optional<qint64> n) {
        // The label is touched only in the dialog's own thread. With this as the context, a call
        // still queued when the dialog is destroyed is discarded.
        QMetaObject::invokeMethod(this, [this, stand, n] {
            if (stand == m_zaehlStand && n)
                m_houseCount->setText(QString::number(*n) + QStringLiteral(" Objekt(e)"));
        }, Qt::QueuedConnection);
    });
}

// Returns the id of the logged-in staff member or administrator, 0 when there are no entries to
// log in with, and -1 after a cancel. It expects a fresh dialog, as entries are appended to the
// combos without clearing them.
int TLogInDlg::Login(bool switching)
{
    m_staff = Vars->IstMitarbeiter;
    m_staffCombo->setVisible(m_staff);
    IniFile ini = domvIni();
    // When switching, the ids already in Vars are the preselection; at a normal start they are
    // first read with the help of the ini file.
    if (!switching) {
        Vars->AktVerwNr = Login::letzterVerwalter(m_db, ini);
        if (m_staff)
            Vars->AktMitarbeiterID = Login::letzterMitarbeiter(m_db, ini);
    }

    if (m_staff) {
        m_mitarbeiter = Login::mitarbeiterListe(m_db);
        for (const Login::Eintrag& e : m_mitarbeiter)
            m_staffCombo->addItem(e.text, e.id);
        const int idx = Login::indexVon(m_mitarbeiter, Vars->AktMitarbeiterID);
        m_staffCombo->setCurrentIndex(idx);
        // With no staff member preselected, the administrator combo stays empty until one is
        // chosen.
        if (idx >= 0)
            VerwaltungenLaden(m_mitarbeiter[idx].id, Vars->AktVerwNr);
        m_status0->setText(QStringLiteral(" Mitarbeiter: ") + QString::number(m_mitarbeiter.size()));
        if (m_mitarbeiter.isEmpty() && Login::verwalterListe(m_db).isEmpty())
            return 0;
        // One staff member without a password and with one administrator leaves nothing to ask, so
        // the dialog is not shown. This path does not pass through BtnAnmeldenClick and its ini
        // writes.
        if (m_mitarbeiter.size() == 1 && m_administratorCombo->count() == 1 && m_mitarbeiter[0].kennwort.isEmpty()) {
            Vars->AktMitarbeiterID = m_mitarbeiter[0].id;
            Vars->AktVerwNr = m_administratorCombo->itemData(0).toInt();
            return Vars->AktMitarbeiterID;
        }
    } else {
        m_verwalter = Login::verwalterListe(m_db);
        for (const Login::Eintrag& e : m_verwalter)
            m_administratorCombo->addItem(e.text, e.id);
        const int idx = Login::indexVon(m_verwalter, Vars->AktVerwNr);
        m_administratorCombo->setCurrentIndex(idx);
        m_administratorCombo->setEnabled(idx >= 0);
        ObjekteZaehlen(idx >= 0 ? m_verwalter[idx].id : -1);
        m_status0->setText(QStringLiteral(" Anzahl Verwalter: ") + QString::number(m_verwalter.size()));
        if (m_verwalter.isEmpty())
            return 0;
        if (m_verwalter.size() == 1 && m_verwalter[0].kennwort.isEmpty()) {
            Vars->AktVerwNr = m_verwalter[0].id;
            return Vars->AktVerwNr;
        }
    }

    // From here on the combo handlers react. The call after it sets up the password field for the
    // preselected entry, which no handler has done yet.
    m_gefuellt = true;
    eintragGewaehlt();
    if (exec() == QDialog::Accepted)
        return m_staff ? Vars->AktMitarbeiterID : Vars->AktVerwNr;
    // After a cancel the id of the current mode no longer names a user. In staff mode AktVerwNr
    // keeps the value it had.
    if (m_staff)
        Vars->AktMitarbeiterID = -1;
    else
        Vars->AktVerwNr = -1;
    return -1;
}

// The key derivation takes tens of milliseconds: it runs on a thread while the
// event loop turns (no input), so this dialog and the window behind it paint,
// and the work given with setNebenher runs on another beside it.
bool TLogInDlg::kennwortPasst(const QString& eingabe, const QString& gespeichert)
{
    QEventLoop warten;
    // Events still run in the loop below, so this flag keeps BtnAnmeldenClick and reject from
    // acting in the middle of a check.
    m_pruefend = true;
    std::future<bool> passt = std::async(std::launch::async, [&warten, eingabe, gespeichert] {
        // The loop ends however the check ends; a failure comes out of get().
        const std::unique_ptr<QEventLoop, void (*)(QEventLoop*)> ende(&warten, [](QEventLoop* l) {
            // Queued, so that a check that ends before exec() starts is not lost: the quit waits
            // in the event queue until the loop runs. A direct quit() at that moment would have no
            // effect, and the loop would not end.
            QMetaObject::invokeMethod(l, &QEventLoop::quit, Qt::QueuedConnection);
        });
        return Kennwort::pruefen(eingabe, gespeichert);
    });
    // The side work holds a reference to this flag, so the flag is declared before the future and
    // the work is waited for before the method returns.
    std::atomic<bool> genug = false;
    std::future<void> nebenher;
    // The work is taken out of the member, so it starts with the first check only; a second try
    // after a wrong password finds it empty.
    if (auto arbeit = std::exchange(m_nebenher, {}))
        nebenher = std::async(std::launch::async, [arbeit = std::move(arbeit), &genug] { arbeit(genug); });
    warten.exec(QEventLoop::ExcludeUserInputEvents);
    // Tells the side work that the check is over. The wait after it blocks the dialog for as long
    // as the work takes to return.
    genug = true;
    if (nebenher.valid())
        nebenher.wait();
    m_pruefend = false;
    // get() rethrows a failure of the check. The flag is already cleared by then, so the dialog
    // can be used or closed again.
    return passt.get();
}

void TLogInDlg::reject()
{
    // Not while the password is being checked: the check goes on with this dialog.
    if (!m_pruefend)
        QDialog::reject();
}

void TLogInDlg::BtnAnmeldenClick()
{
    if (m_pruefend)
        return;
    if (m_staff && m_administratorCombo->count() == 0) {
        MsgDlg(Login::kMsgKeineVerwaltung, MsgKind::Information);
        return;
    }
    const Login::Eintrag* e = kennwortEintrag();
    if (!e)
        return;
    const QString eingabe = m_password->text();
    // The field is shown only for entries with a password; the others go straight on to the login.
    if (m_password->isVisibleTo(this)) {
        switch (m_versuche.werten(kennwortPasst(eingabe, e->kennwort))) {
        case Login::Versuche::Angenommen:
            break;
        case Login::Versuche::Falsch:
            MsgDlg(Login::kMsgFalschesKennwort, MsgKind::Error);
            m_password->clear();
            m_password->setFocus();
            return;
        case Login::Versuche::Abbruch:
            MsgDlg(Login::kMsgFuenfMalFalsch, MsgKind::Error);
            // Set before reject() ends the dialog, so that the flag tells this end from an
            // ordinary cancel; Login returns -1 for both.
            FuenfMalFalsch = true;
            reject();
            return;
        }
        // Reached only with an input that has just matched e->kennwort.
        Login::kennwortUmstellen(m_db, m_staff, e->id, eingabe, e->kennwort);
    }
    IniFile ini = domvIni();
    IniFile::Stapel stapel(ini);
    // An entry is selected here: in staff mode an empty combo was turned away above and
    // VerwaltungenLaden selects a row, else e itself came from this combo.
    Vars->AktVerwNr = m_administratorCombo->currentData().toInt();
    if (m_staff) {
        Vars->AktMitarbeiterID = e->id;
        ini.writeInteger(QStringLiteral("Voreinstellungen"), QStringLiteral("AKTMITARBEITER"), Vars->AktMitarbeiterID);
    }
    ini.writeInteger(QStringLiteral("Voreinstellungen"), QStringLiteral("AKTVERWALTER"), Vars->AktVerwNr);
    // Written before accept(), so the choice has been handed to the ini file before Login returns;
    // a later start passes the same file to letzterVerwalter and letzterMitarbeiter.
    stapel.schreiben();
    accept();
}

}
