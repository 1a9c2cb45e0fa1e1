#include "accounting/ui/TDManEdDlg.h"
#include "accounting/ui/Speicherleiste.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

namespace {
constexpr int kHilfe = 313;
}

TDManEdDlg::TDManEdDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("DManEdDlg"));
    setWindowTitle(QStringLiteral("Daten Mandant"));
    auto* main = new QVBoxLayout(this);
    QPushButton* ok = speicherleiste(this, main, kHilfe);
    m_seiten = new QTabWidget(this);
    m_seiten->setObjectName(QStringLiteral("PageControl"));
    main->addWidget(m_seiten);

    auto* daten = new QWidget;
    auto* dl = new QVBoxLayout(daten);
    auto feld = [](QWidget* parent, const QString& name, int laenge) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(name);
        e->setMaxLength(laenge);
        e->setMinimumWidth(260);
        return e;
    };
    auto* mandant = new QGroupBox(QStringLiteral("Mandant"), daten);
    auto* ml = new QFormLayout(mandant);
    ml->addRow(QStringLiteral("Name: *"), m_name = feld(mandant, QStringLiteral("NameEdit"), 30));
    ml->addRow(QStringLiteral("Zusatz:"), m_zusatz = feld(mandant, QStringLiteral("ZusatzEdit"), 30));
    ml->addRow(QStringLiteral("Strasse:"), m_str = feld(mandant, QStringLiteral("StrEdit"), 30));
    ml->addRow(QStringLiteral("PLZ Ort:"), m_plzOrt = feld(mandant, QStringLiteral("PLZOrtEdit"), 30));
    ml->addRow(QStringLiteral("Tel.:"), m_tel = feld(mandant, QStringLiteral("TelEdit"), 20));
    ml->addRow(QStringLiteral("Fax:"), m_fax = feld(mandant, QStringLiteral("FaxEdit"), 20));
    ml->addRow(QStringLiteral("eMail:"), m_email = feld(mandant, QStringLiteral("EMailEdit"), 80));
    dl->addWidget(mandant);
    auto* berater = new QGroupBox(QStringLiteral("Steuerberater"), daten);
    auto* bl = new QFormLayout(berater);
    bl->addRow(QStringLiteral("Name: *"), m_berater = feld(berater, QStringLiteral("SteuerberaterEdit"), 30));
    bl->addRow(QStringLiteral("Beraternummer: *"), m_beraterNr = feld(berater, QStringLiteral("BeraterNrEdit"), 7));
    bl->addRow(QStringLiteral("Mandantennummer: *"), m_mandantenNr = feld(berater, QStringLiteral("MandantenNrEdit"), 5));
    bl->addRow(QStringLiteral("Bearbeiter-Namenskürzel: *"), m_sachbearb = feld(berater, QStringLiteral("SachbearbEdit"), 2));
    m_beraterNr->setValidator(new QIntValidator(0, 9999999, m_beraterNr));
    m_mandantenNr->setValidator(new QIntValidator(0, 99999, m_mandantenNr));
    dl->addWidget(berater);
    auto* export_ = new QGroupBox(QStringLiteral("Export-Einstellungen"), daten);
    auto* el = new QGridLayout(export_);
    el->addWidget(new QLabel(QStringLiteral("Übergabedateien erstellen auf: *"), export_), 0, 0, 1, 2);
    m_pfad = feld(export_, QStringLiteral("PfadEdit"), 60);
    el->addWidget(m_pfad, 1, 0);
    auto* ordner = new QToolButton(export_);
    ordner->setObjectName(QStringLiteral("PfadBtn"));
    ordner->setIcon(QIcon::fromTheme(QStringLiteral("folder-open")));
    ordner->setText(QStringLiteral("..."));
    el->addWidget(ordner, 1, 1);
    m_onrText = new QCheckBox(QStringLiteral("Domvira Objekt/Kontonummer in den\nBuchungstext übernehmen"), export_);
    m_onrText->setObjectName(QStringLiteral("ONRTextCheckBox"));
    el->addWidget(m_onrText, 2, 0, 1, 2);
    // The DATEV format is what DATEV's programs import; the older transfer
    // files stay for a receiver that still reads them.
    auto* formatZeile = new QHBoxLayout;
    formatZeile->addWidget(new QLabel(QStringLiteral("Dateiformat:"), export_));
    m_format = new QComboBox(export_);
    m_format->setObjectName(QStringLiteral("DateiformatCBox"));
    m_format->addItem(QStringLiteral("DATEV-Format (EXTF-Dateien)"));
    m_format->addItem(QStringLiteral("DE001/DV01 (altes Übergabeformat)"));
    formatZeile->addWidget(m_format, 1);
    el->addLayout(formatZeile, 3, 0, 1, 2);
    dl->addWidget(export_);
    auto* hinweis = new QLabel(QStringLiteral("Die mit * gekennzeichneten Felder sind Pflichtfelder und müssen eingegeben werden."), daten);
    hinweis->setWordWrap(true);
    dl->addWidget(hinweis);
    m_seiten->addTab(daten, QStringLiteral("Daten"));

    auto* objekte = new QWidget;
    auto* ol = new QGridLayout(objekte);
    ol->addWidget(new QLabel(QStringLiteral("Noch keinem Mandanten zugeordnet:"), objekte), 0, 0);
    ol->addWidget(new QLabel(QStringLiteral("Diesem Mandanten zugeordnet:"), objekte), 0, 2);
    m_links = new QListWidget(objekte);
    m_links->setObjectName(QStringLiteral("LinksListBox"));
    m_rechts = new QListWidget(objekte);
    m_rechts->setObjectName(QStringLiteral("RechtsListBox"));
    for (QListWidget* l : {m_links, m_rechts}) {
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        l->setMinimumWidth(260);
    }
    ol->addWidget(m_links, 1, 0);
    ol->addWidget(m_rechts, 1, 2);
    auto* knoepfe = new QVBoxLayout;
    auto knopf = [objekte, knoepfe](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, objekte);
        b->setObjectName(name);
        b->setMaximumWidth(40);
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
        return b;
    };
    knoepfe->addStretch(1);
    m_rein = knopf(QStringLiteral("IncludeBtn"), QStringLiteral(">"));
    m_alleRein = knopf(QStringLiteral("IncAllBtn"), QStringLiteral(">>"));
    m_raus = knopf(QStringLiteral("ExcludeBtn"), QStringLiteral("<"));
    m_alleRaus = knopf(QStringLiteral("ExAllBtn"), QStringLiteral("<<"));
    knoepfe->addStretch(1);
    ol->addLayout(knoepfe, 1, 1);
    m_seiten->addTab(objekte, QStringLiteral("Zugeordnete Objekte"));

    connect(ok, &QPushButton::clicked, this, &TDManEdDlg::OKBtnClick);
    connect(ordner, &QToolButton::clicked, this, &TDManEdDlg::ordnerWaehlen);
    connect(m_rein, &QPushButton::clicked, this, [this] { verschieben(m_links, m_rechts, false); });
    connect(m_alleRein, &QPushButton::clicked, this, [this] { verschieben(m_links, m_rechts, true); });
    connect(m_raus, &QPushButton::clicked, this, [this] { verschieben(m_rechts, m_links, false); });
    connect(m_alleRaus, &QPushButton::clicked, this, [this] { verschieben(m_rechts, m_links, true); });
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->installEventFilter(this);
    TVars::ApplyVistaLook(this);
    setFixedSize(sizeHint());
}

void TDManEdDlg::laden(const DatevMandanten::Daten& d)
{
    m_daten = d;
    m_name->setText(d.name);
    m_zusatz->setText(d.zusatz);
    m_str->setText(d.str);
    m_plzOrt->setText(d.plzOrt);
    m_tel->setText(d.tel);
    m_fax->setText(d.fax);
    m_email->setText(d.email);
    m_berater->setText(d.steuerberater);
    m_beraterNr->setText(d.beraterNr);
    m_mandantenNr->setText(d.mandantenNr);
    m_sachbearb->setText(d.sachbearb);
    m_pfad->setText(d.pfad);
    m_onrText->setChecked(d.onrText);
    m_format->setCurrentIndex(int(d.format));
    const auto listen = DatevMandanten::hauslisten(m_db, d, Vars ? Vars->AlleObjekte == 1 : true, Vars ? Vars->AktVerwNr : 0);
    m_links->clear();
    m_links->addItems(listen.frei);
    m_rechts->clear();
    m_rechts->addItems(listen.zugeordnet);
    SetButtons();
    m_seiten->setCurrentIndex(0);
    m_name->setFocus();
}

bool TDManEdDlg::Neu(int& nr)
{
    laden(DatevMandanten::neu());
    if (exec() != QDialog::Accepted)
        return false;
    nr = m_daten.nr;
    return true;
}

bool TDManEdDlg::Bearbeiten(int nr)
{
    laden(DatevMandanten::lesen(m_db, nr));
    return exec() == QDialog::Accepted;
}

void TDManEdDlg::ordnerWaehlen()
{
    QString ordner;
    if (TVarsRoutines::SelectFolder(QStringLiteral("Verzeichnis auswählen"), m_pfad->text(), true, ordner))
        m_pfad->setText(ordner);
}

void TDManEdDlg::verschieben(QListWidget* von, QListWidget* nach, bool alle)
{
    int erste = -1;
    if (alle) {
        while (von->count() > 0)
            nach->addItem(von->takeItem(0));
    } else {
        for (int i = von->count() - 1; i >= 0; --i) {
            if (!von->item(i)->isSelected())
                continue;
            erste = i;
            nach->addItem(von->takeItem(i));
        }
    }
    von->setFocus();
    von->clearSelection();
    if (von->count() > 0) {
        const int r = erste < 0 ? 0 : std::min(erste, von->count() - 1);
        von->setCurrentRow(r);
        von->item(r)->setSelected(true);
    }
    SetButtons();
}

void TDManEdDlg::SetButtons()
{
    m_rein->setEnabled(m_links->count() > 0);
    m_alleRein->setEnabled(m_links->count() > 0);
    m_raus->setEnabled(m_rechts->count() > 0);
    m_alleRaus->setEnabled(m_rechts->count() > 0);
}

void TDManEdDlg::OKBtnClick()
{
    DatevMandanten::Daten d = m_daten;
    d.name = m_name->text();
    d.zusatz = m_zusatz->text();
    d.str = m_str->text();
    d.plzOrt = m_plzOrt->text();
    d.tel = m_tel->text();
    d.fax = m_fax->text();
    d.email = m_email->text();
    d.steuerberater = m_berater->text();
    d.beraterNr = m_beraterNr->text();
    d.mandantenNr = m_mandantenNr->text();
    d.sachbearb = m_sachbearb->text();
    d.pfad = m_pfad->text();
    d.onrText = m_onrText->isChecked();
    d.format = m_format->currentIndex() == 1 ? DatevMandant::Dateiformat::Uebergabedateien : DatevMandant::Dateiformat::DatevFormat;
    DatevMandanten::Seite seite = DatevMandanten::Seite::Keine;
    const QString nein = DatevMandanten::pruefen(d, m_links->count(), m_rechts->count(), &seite);
    if (!nein.isEmpty()) {
        MsgDlg(nein, MsgKind::Information);
        if (seite == DatevMandanten::Seite::Daten) {
            m_seiten->setCurrentIndex(0);
            m_name->setFocus();
        } else {
            m_seiten->setCurrentIndex(1);
        }
        return;
    }
    QStringList rechts;
    for (int i = 0; i < m_rechts->count(); ++i)
        rechts << m_rechts->item(i)->text();
    d.objekte = DatevMandanten::objekteText(rechts);
    d.pfad = DatevMandanten::pfadMitSchluss(d.pfad);
    try {
        d.nr = DatevMandanten::speichern(m_db, d);
    } catch (const DbError& e) {
        MsgDlg(e.message(), MsgKind::Error);
        return;
    }
    m_daten = d;
    m_pfad->setText(d.pfad);
    accept();
}

// Enter in an entry field moves on to the next control.
bool TDManEdDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && TVars::EnterToTab(qobject_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
        return true;
    return QDialog::eventFilter(o, e);
}

}
