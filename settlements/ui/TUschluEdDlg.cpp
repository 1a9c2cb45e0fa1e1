/*
 * Edits one allocation key in a modal window, on a row the caller has already put into edit state.
 * Bearbeiten copies the row into the controls and holds the dataset pointer while the window runs;
 * OKBtnClick has the input evaluated and written, and reject gives up the row's edit. A key works
 * either by a plain kind or by a choice among 16 meters, and zaehlerUmschalten enables the
 * controls for one or the other. Nummer and Vorlage must be set before Bearbeiten, because the
 * meter captions are read from that house or template.
 */
#include "settlements/ui/TUschluEdDlg.h"

#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/TZNamenDlg.h"
#include "settlements/Umlageschluessel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

namespace {

// Enter in the kind list moves on to the next control.
class EnterWeiter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                if (auto* w = qobject_cast<QWidget*>(o))
                    w->nextInFocusChain()->setFocus(Qt::TabFocusReason);
                // Swallows the key, because an Enter that travelled on to the dialog would press
                // its default button.
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }
};

}

TUschluEdDlg::TUschluEdDlg(Database& db, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_db(db)
{
    setObjectName(QStringLiteral("UschluEdDlg"));
    setWindowTitle(QStringLiteral("Umlageschlüssel bearbeiten"));
    auto* v = new QVBoxLayout(this);

    m_ueberschrift = new QLabel(this);
    m_ueberschrift->setObjectName(QStringLiteral("UeberschriftLabel"));
    QFont f = m_ueberschrift->font();
    f.setBold(true);
    m_ueberschrift->setFont(f);
    v->addWidget(m_ueberschrift);

    auto* kopf = new QGridLayout;
    m_nr = new QLabel(this);
    m_nr->setObjectName(QStringLiteral("NrLabel"));
    kopf->addWidget(new QLabel(QStringLiteral("Nr.:"), this), 0, 0);
    kopf->addWidget(m_nr, 0, 1);
    m_bez = Fensterteile::edit(this, QStringLiteral("BezDBEdit"), 15);
    kopf->addWidget(Fensterteile::label(this, QStringLiteral("&Bezeichnung:"), m_bez), 1, 0);
    kopf->addWidget(m_bez, 1, 1);
    m_einheit = Fensterteile::edit(this, QStringLiteral("EinheitDBEdit"), 5);
    kopf->addWidget(Fensterteile::label(this, QStringLiteral("&Einheit:"), m_einheit), 2, 0);
    kopf->addWidget(m_einheit, 2, 1, Qt::AlignLeft);
    m_verteilung = new QComboBox(this);
    m_verteilung->setObjectName(QStringLiteral("VerteilungCBox"));
    m_verteilung->addItems(Umlageschluessel::verteilungen());
    m_verteilung->installEventFilter(new EnterWeiter(this));
    m_verteilungLabel = Fensterteile::label(this, QStringLiteral("&Verteilung:"), m_verteilung);
    m_verteilungLabel->setObjectName(QStringLiteral("VerteilungLabel"));
    kopf->addWidget(m_verteilungLabel, 3, 0);
    kopf->addWidget(m_verteilung, 3, 1, Qt::AlignLeft);
    kopf->setColumnStretch(1, 1);
    v->addLayout(kopf);

    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("ZaehlerGroupBox"));
    auto* zg = new QGridLayout(box);
    m_nachZaehlern = new QCheckBox(QStringLiteral(" &Dieser Umlageschlüssel soll nach Zählerständen abrechnen"), box);
    m_nachZaehlern->setObjectName(QStringLiteral("ZaehlerCheckBox"));
    zg->addWidget(m_nachZaehlern, 0, 0, 1, 2);
    m_zaehlerLabel = new QLabel(QStringLiteral("Der Anteil berechnet sich aus der Summe folgender Zähler:"), box);
    m_zaehlerLabel->setObjectName(QStringLiteral("ZaehlerLabel"));
    zg->addWidget(m_zaehlerLabel, 1, 0, 1, 2);
    // Slot 0 of the 17 stays null, so the index is the meter number itself.
    for (int j = 1; j <= 16; ++j) {
        m_zaehler[size_t(j)] = new QCheckBox(box);
        m_zaehler[size_t(j)]->setObjectName(QStringLiteral("Z%1CheckBox").arg(j));
        m_zaehler[size_t(j)]->setMinimumWidth(240);
        // Two columns of eight from grid row 2 on: meter 1 lands in row 2, column 0, meter 8 in
        // row 9, column 0, meter 9 in row 2, column 1 and meter 16 in row 9, column 1. Row 10 is
        // then free for the button.
        zg->addWidget(m_zaehler[size_t(j)], 2 + (j - 1) % 8, (j - 1) / 8);
    }
    m_znamen = Fensterteile::knopf(box, QStringLiteral("ZNamenBtn"), QStringLiteral("&Zählernamen ändern"));
    zg->addWidget(m_znamen, 10, 0, Qt::AlignLeft);
    v->addWidget(box);

    Fensterteile::Leiste bar = Fensterteile::editorLeiste(this, 142);
    v->addLayout(bar.layout);
    connect(bar.ok, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(bar.abbruch, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(m_znamen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { ZNamenBtnClick(); }));
    // toggled also fires when code changes the box, so the setChecked in Bearbeiten can already
    // run zaehlerUmschalten.
    connect(m_nachZaehlern, &QCheckBox::toggled, this, [this] { zaehlerUmschalten(); });
    // Ties the window to the layout's size hint, so it follows the length of the meter captions.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    TVars::ApplyVistaLook(this);
}

bool TUschluEdDlg::Bearbeiten(Dataset& ds, const QString& ueberschrift, int art, int zsumme)
{
    m_ds = &ds;
    // Must be stored before the boxes are set below, because zaehlerUmschalten reads m_art and may
    // run from within setChecked.
    m_art = art;
    m_zsumme = zsumme;
    m_zaehlerGeaendert = false;
    m_ueberschrift->setText(ueberschrift);
    m_nr->setText(ds.value(QStringLiteral("NR")).toString());
    m_bez->setText(ds.value(QStringLiteral("BEZ")).toString().trimmed());
    m_einheit->setText(ds.value(QStringLiteral("EINHEIT")).toString().trimmed());
    // A meter key shows the plain kind it had before, or the first one.
    m_verteilung->setCurrentIndex(art >= 1 && art <= 3 ? art - 1 : 0);
    const auto gewaehlt = Umlageschluessel::zaehlerAusMaske(zsumme);
    for (int j = 1; j <= 16; ++j)
        m_zaehler[size_t(j)]->setChecked(gewaehlt[size_t(j)]);
    // Any non-zero zsumme makes this a meter key.
    m_nachZaehlern->setChecked(zsumme != 0);
    // Called directly as well, since toggled stays silent when the box already had this state, and
    // the controls would then not be brought in line.
    zaehlerUmschalten();
    zaehlerBeschriften();
    m_bez->setFocus();
    const bool ok = exec() == QDialog::Accepted;
    // The pointer is valid only during the run; afterwards OKBtnClick and reject see null and
    // leave the dataset alone.
    m_ds = nullptr;
    return ok;
}

// The ticks of the 16 boxes are greyed out but not cleared when meters are switched off, so they
// are back when the switch is turned on again.
void TUschluEdDlg::zaehlerUmschalten()
{
    const bool z = m_nachZaehlern->isChecked();
    m_verteilung->setEnabled(!z);
    m_verteilungLabel->setEnabled(!z);
    m_zaehlerLabel->setEnabled(z);
    for (int j = 1; j <= 16; ++j)
        m_zaehler[size_t(j)]->setEnabled(z);
    // Without meters the stored kind is shown again: kind 3 gives list index 2, a kind outside 1
    // to 3 gives index 0. A kind picked before the meters were switched on is therefore not kept.
    if (!z)
        m_verteilung->setCurrentIndex(m_art >= 1 && m_art <= 3 ? m_art - 1 : 0);
}

void TUschluEdDlg::zaehlerBeschriften()
{
    // Both tables carry the same numbered meter columns and both statements use :NR, so the code
    // below serves either one; meter 3, for example, reads ZAEHLNAM3 and ZAEHLEINH3.
    Query q(m_db, Vorlage ? QStringLiteral("select * from MUSTERKR where MKRNR=:NR") : QStringLiteral("select * from OBJEKTE where ONR=:NR"));
    q.bind(QStringLiteral("NR"), Nummer);
    q.exec();
    // If there is no such row, the captions are built from the meter number with empty name and
    // unit.
    const bool da = q.next();
    for (int j = 1; j <= 16; ++j) {
        const QString name = da ? q.value(QStringLiteral("ZAEHLNAM%1").arg(j)).toString() : QString();
        const QString einheit = da ? q.value(QStringLiteral("ZAEHLEINH%1").arg(j)).toString() : QString();
        m_zaehler[size_t(j)]->setText(Umlageschluessel::zaehlerBeschriftung(j, name, einheit));
    }
}

void TUschluEdDlg::OKBtnClick()
{
    if (!m_ds)
        return;
    Umlageschluessel::Eingabe e;
    e.nachZaehlern = m_nachZaehlern->isChecked();
    e.verteilung = m_verteilung->currentIndex();
    for (int j = 1; j <= 16; ++j)
        e.zaehler[size_t(j)] = m_zaehler[size_t(j)]->isChecked();
    const std::optional<Umlageschluessel::Werte> w = Umlageschluessel::auswerten(e);
    // No result means the input cannot be stored. Nothing has been written yet, and the window
    // stays open for another try.
    if (!w) {
        MsgDlg(Umlageschluessel::kMsgKeinZaehler, MsgKind::Information);
        return;
    }
    bool gespeichert = false;
    // A failure is shown with the server's text; the editor stays open with the input.
    Fensterteile::ausfuehren(this, [&] {
        Umlageschluessel::speichern(*m_ds, m_bez->text(), m_einheit->text(), *w);
        // Skipped when speichern throws, so the flag tells success from a failure that ausfuehren
        // has already shown.
        gespeichert = true;
    });
    if (!gespeichert)
        return;
    // Compared with the value from opening: opened with 0 and saved with 5 gives true, saved with
    // 0 again gives false.
    m_zaehlerGeaendert = w->zsumme != m_zsumme;
    accept();
}

void TUschluEdDlg::CancelBtnClick()
{
    reject();
}

// Escape, the window's close button and CancelBtnClick all end here, so leaving without saving
// cancels the row's edit by each of these ways. The pointer is still set at this point, as
// Bearbeiten clears it after exec returns.
void TUschluEdDlg::reject()
{
    if (m_ds && m_ds->isEditing())
        m_ds->cancel();
    QDialog::reject();
}

// Edits the meter names on a dataset of its own, apart from the key row. Once committed they stay,
// even if the key edit is cancelled afterwards.
void TUschluEdDlg::ZNamenBtnClick()
{
    Dataset ds(m_db, QStringLiteral("ZaehlerNamen"),
               Vorlage ? QStringLiteral("select * from MUSTERKR where MKRNR=:NR") : QStringLiteral("select * from OBJEKTE where ONR=:NR"),
               Vorlage ? QStringLiteral("MUSTERKR") : QStringLiteral("OBJEKTE"));
    ds.setParam(QStringLiteral("NR"), Nummer);
    ds.open();
    if (ds.isEmpty())
        return;
    UnitOfWork uow(m_db);
    ds.edit();
    TZNamenDlg dlg(ds, this);
    if (!dlg.Bearbeiten())
        return;
    // Reached only when the name dialog was accepted. The captions are then read again from the
    // database, so they show what was stored.
    uow.commit();
    zaehlerBeschriften();
}

}
