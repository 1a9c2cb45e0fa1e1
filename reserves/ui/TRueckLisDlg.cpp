/*
 * Shows the reserve positions of one house in a list and lets the user add, edit and delete them.
 * setHaus must supply the house number first, because every read and write is keyed by it. The
 * list widget shows the names while m_eintraege holds the matching records in the same row order,
 * so a selected row leads to a position number. Each action ends in laden, which rereads both from
 * the database, and additions and deletions run in their own UnitOfWork.
 */
#include "reserves/ui/TRueckLisDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/UnitOfWork.h"
#include "masterdata/ui/Fensterteile.h"
#include "reserves/ui/TRueckEdDlg.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TRueckLisDlg::TRueckLisDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_pos(db)
{
    setObjectName(QStringLiteral("RueckLisDlg"));
    auto* bar = new QHBoxLayout;
    m_zurueck = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"), QKeySequence(QStringLiteral("Ctrl+Z")));
    m_neu = Fensterteile::barButton(bar, this, QStringLiteral("BNeuKtoBtn"), QStringLiteral("&Neu"), QKeySequence(QStringLiteral("Ctrl+N")));
    m_aendern = Fensterteile::barButton(bar, this, QStringLiteral("BEditBtn"), QStringLiteral("&Ändern"));
    m_loeschen = Fensterteile::barButton(bar, this, QStringLiteral("BDelBtn"), QStringLiteral("&Löschen"), QKeySequence(QStringLiteral("Ctrl+L")));
    m_hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();

    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("RueckPosListBox"));
    m_liste->installEventFilter(this);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(Fensterteile::label(this, QStringLiteral("Rücklagenposition:"), m_liste));
    lay->addWidget(m_liste, 1);
    setFixedSize(480, 320);

    m_editor = new TRueckEdDlg(m_pos, this);
    connect(m_zurueck, &QPushButton::clicked, this, [this] { accept(); });
    connect(m_neu, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BNeuKtoBtnClick(); }));
    connect(m_aendern, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BEditBtnClick(); }));
    connect(m_loeschen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BDelBtnClick(); }));
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(130); });
    connect(m_liste, &QListWidget::itemDoubleClicked, this, Fensterteile::geschuetzt(this, [this] { BEditBtnClick(); }));
    TVars::ApplyVistaLook(this);
}

TRueckLisDlg::~TRueckLisDlg() = default;

void TRueckLisDlg::setHaus(int onr, const QString& hausText)
{
    // The number has to be stored before laden, which queries with it.
    m_onr = onr;
    setWindowTitle(QStringLiteral("Rücklagen Haus ") + hausText);
    laden(-1);
}

void TRueckLisDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The selected number is taken from the old entries before laden replaces them, so showing the
    // window again keeps the selection.
    laden(aktuelleNr());
    m_liste->setFocus();
}

bool TRueckLisDlg::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_liste && e->type() == QEvent::KeyPress && TVars::EnterToTab(m_liste, static_cast<QKeyEvent*>(e), this))
        return true;
    return QDialog::eventFilter(o, e);
}

// Selects the position numbered waehlen, otherwise the first row, or none when the list is empty.
// With numbers 3, 5, 8, laden(5) selects row 1, while laden(-1) selects row 0.
void TRueckLisDlg::laden(int waehlen)
{
    m_eintraege = m_pos.liste(m_onr);
    m_liste->clear();
    int zeile = m_eintraege.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_eintraege.size(); ++i) {
        m_liste->addItem(m_eintraege[i].name);
        if (m_eintraege[i].nr == waehlen)
            zeile = i;
    }
    m_liste->setCurrentRow(zeile);
}

int TRueckLisDlg::aktuelleNr() const
{
    const int r = m_liste->currentRow();
    return r >= 0 && r < m_eintraege.size() ? m_eintraege[r].nr : -1;
}

QStringList TRueckLisDlg::namen() const
{
    QStringList out;
    for (const Ruecklagenpositionen::Eintrag& e : m_eintraege)
        out << e.name;
    return out;
}

void TRueckLisDlg::BNeuKtoBtnClick()
{
    // The limit is tested first, so no free prepayment type is looked up for a full list; finding
    // none leads to the same message.
    const std::optional<int> vz = m_eintraege.size() >= Ruecklagenpositionen::kMaximal ? std::nullopt : m_pos.freieVorauszahlungsart(m_onr);
    if (!vz) {
        MsgDlg(kMsgMaximalPositionen, MsgKind::Information);
        return;
    }
    int nr = 0;
    {
        // The block ends this transaction before the editor opens, so the position is already
        // stored while the user edits it.
        UnitOfWork uow(m_db);
        nr = m_pos.anlegen(m_onr, *vz);
        uow.commit();
    }
    QString name;
    if (m_editor->NeuePosition(m_onr, nr, *vz, name)) {
        laden(nr);
        return;
    }
    // The new position was committed above, so cancelling has to remove it in a second
    // transaction.
    UnitOfWork uow(m_db);
    m_pos.verwerfen(m_onr, nr);
    uow.commit();
    laden(-1);
}

void TRueckLisDlg::BEditBtnClick()
{
    const int nr = aktuelleNr();
    if (nr < 0) {
        Fensterteile::listeLeer();
        return;
    }
    QString name;
    m_editor->Bearbeiten(m_onr, nr, name);
    laden(nr);
}

void TRueckLisDlg::BDelBtnClick()
{
    const int nr = aktuelleNr();
    if (nr < 0) {
        Fensterteile::listeLeer();
        return;
    }
    // A non-empty result is the reason for refusing and is shown as it stands.
    const QString nein = m_pos.loeschenPruefen(m_onr, nr, int(m_eintraege.size()));
    if (!nein.isEmpty()) {
        MsgDlg(nein, MsgKind::Information);
        return;
    }
    if (MsgDlg(Ruecklagenpositionen::loeschenFrage(m_eintraege[m_liste->currentRow()].name), MsgKind::Confirmation,
               MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    // Opened only after the question is answered Yes, so no transaction waits on the user.
    UnitOfWork uow(m_db);
    m_pos.loeschen(m_onr, nr);
    uow.commit();
    laden(-1);
}

}
