#include "masterdata/ui/TLiegEdDlg.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TDM_3.h"
#include "core/db/Dataset.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/report/ReportTexts.h"
#include "masterdata/Geraete.h"
#include "masterdata/ui/Datumsfeld.h"
#include "masterdata/ui/Eingaben.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/Fotoseite.h"
#include "masterdata/ui/Kontaktaktionen.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

namespace domv {

namespace {

const QString kAlle = Geraete::kAlle;

QComboBox* festeListe(QWidget* parent, const QString& name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setMinimumWidth(320);
    return c;
}

QDate datumVon(const Dataset& ds, const QString& feld)
{
    const QVariant v = ds.value(feld);
    return v.isNull() ? QDate() : v.toDate();
}

}

TLiegEdDlg::TLiegEdDlg(TDM_3& dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_db(dm.LiegenIBDataSet.database())
    , m_liegen(dm.LiegenIBDataSet)
    , m_tech(dm.TechDataIBDataSet)
    , m_fotos(dm.LFotosIBDataSet)
    , m_doks(dm.LDokumenteIBDataSet)
{
    setObjectName(QStringLiteral("LiegEdDlg"));
    setWindowTitle(QStringLiteral("Gerätedaten"));
    // A device's technical data is the one row that names it.
    m_tech.setSelectSql(QStringLiteral("select * from TECHDATA where NR = :NR"));

    Fensterteile::Leiste leiste = Fensterteile::editorLeiste(this, 438);
    m_ok = leiste.ok;
    m_abbruch = leiste.abbruch;
    m_hilfe = leiste.hilfe;
    m_drucken = Fensterteile::barButton(nullptr, this, QStringLiteral("PrintBtn"), QStringLiteral("Drucken"), QKeySequence(QStringLiteral("Ctrl+D")));
    leiste.layout->insertWidget(2, m_drucken);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("cxPageControl1"));
    m_pages->addTab(seiteGeraet(), QStringLiteral("Gerätedaten"));
    m_pages->addTab(seiteTechnik(), QStringLiteral("Technische Daten"));
    m_pages->addTab(seiteService(), QStringLiteral("Service Informationen"));
    m_pages->addTab(seiteDokumente(), QStringLiteral("Dokumente"));
    m_fotoseite = new Fotoseite(m_fotos,
                                {QStringLiteral("Btn"), QStringLiteral("&Löschen"), Geraete::kMsgKeinBild, false, true, false},
                                [this](Dataset& ds) {
                                    ds.setValue(QStringLiteral("ID"), m_db.genId(QStringLiteral("FOTOS_ID_GEN")));
                                    ds.setValue(QStringLiteral("LIEGNR"), m_liegen.value(QStringLiteral("NR")));
                                },
                                m_pages);
    m_fotoseite->setObjectName(QStringLiteral("cxTabSheetFotos"));
    m_pages->addTab(m_fotoseite, QStringLiteral("Fotos"));
    m_pages->addTab(seiteTermine(), QStringLiteral("Termine/Nachweise"));

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(leiste.layout);
    lay->addWidget(m_pages);
    lay->setSizeConstraint(QLayout::SetFixedSize);
    TVars::ApplyVistaLook(this);

    berichtDrucken = [this](const QString& typ, const report::ReportBinder& b) { berichtWaehlen(typ, b, this); };
    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { CancelBtnClick(); }));
    connect(m_drucken, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { PrintBtnClick(); }));
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == SeiteFotos)
            ShowFoto();
    });
    m_dm.ShowDokument = [this] { ShowDokument(); };
}

TLiegEdDlg::~TLiegEdDlg()
{
    m_dm.ShowDokument = nullptr;
}

// ---- Pages ---------------------------------------------------------------------------

QWidget* TLiegEdDlg::seiteGeraet()
{
    auto* s = new QWidget(this);
    s->setObjectName(QStringLiteral("cxTabSheetGeraet"));
    auto* f = new QFormLayout(s);
    m_kategorie = Fensterteile::auswahlliste(s, QStringLiteral("KategorieCombo"), 80);
    m_kategorie->addItems(Geraete::kKategorien);
    m_bezeichnung = Fensterteile::edit(s, QStringLiteral("BezeichnungEdit"), 80);
    m_modell = Fensterteile::edit(s, QStringLiteral("ModellEdit"), 120);
    m_snr = Fensterteile::edit(s, QStringLiteral("SNREdit"), 80);
    m_kaufdatum = new Datumsfeld(s);
    m_kaufdatum->setObjectName(QStringLiteral("KaufdatumEdit"));
    m_baujahr = Fensterteile::edit(s, QStringLiteral("BaujahrEdit"), 4);
    m_baujahr->setValidator(new QIntValidator(0, 9999, m_baujahr));
    m_baujahr->setMaximumWidth(80);
    m_notiz = new QPlainTextEdit(s);
    m_notiz->setObjectName(QStringLiteral("NotizMemo"));
    m_notiz->setMinimumHeight(90);
    f->addRow(QStringLiteral("Kategorie:"), m_kategorie);
    f->addRow(QStringLiteral("Bezeichnung:"), m_bezeichnung);
    f->addRow(QStringLiteral("Typ/Modell:"), m_modell);
    f->addRow(QStringLiteral("SerienNr.:"), m_snr);
    f->addRow(QStringLiteral("Kaufdatum:"), m_kaufdatum);
    f->addRow(QStringLiteral("Baujahr:"), m_baujahr);
    f->addRow(QStringLiteral("Notiz:"), m_notiz);
    auto* zu = new QGroupBox(QStringLiteral("Zugeordnet zu:"), s);
    auto* zf = new QFormLayout(zu);
    m_haus = festeListe(zu, QStringLiteral("ObjektCombo"));
    m_einheit = festeListe(zu, QStringLiteral("EinheitCombo"));
    zf->addRow(QStringLiteral("Objekt:"), m_haus);
    zf->addRow(QStringLiteral("Einheit:"), m_einheit);
    f->addRow(zu);
    for (QWidget* w : {static_cast<QWidget*>(m_kategorie), static_cast<QWidget*>(m_kaufdatum), static_cast<QWidget*>(m_haus),
                       static_cast<QWidget*>(m_einheit)})
        w->installEventFilter(this);
    connect(m_baujahr, &QLineEdit::editingFinished, this, [this] { BaujahrEditExit(); });
    connect(m_haus, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] {
        if (m_laedt)
            return;
        FillEinheiten(m_db, m_haus, m_einheit, -1);
        ONR = Geraete::nrAusComboText(m_haus->currentText());
        ENR = -1;
    }));
    connect(m_einheit, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_laedt)
            ENR = Geraete::nrAusComboText(m_einheit->currentText());
    });
    return s;
}

QWidget* TLiegEdDlg::seiteTechnik()
{
    auto* s = new QWidget(this);
    s->setObjectName(QStringLiteral("cxTabSheetTechnik"));
    auto* g = new QGridLayout(s);
    for (int i = 0; i < 12; ++i) {
        m_freitext[i] = new QLabel(Geraete::kFrei, s);
        m_freitext[i]->setObjectName(QStringLiteral("DBText%1").arg(i + 1));
        m_freitext[i]->setMinimumWidth(160);
        m_freitext[i]->installEventFilter(this);
        m_freiwert[i] = Fensterteile::edit(s, QStringLiteral("FreiwertEdit%1").arg(i + 1), 80);
        m_freiwert[i]->setMinimumWidth(320);
        g->addWidget(m_freitext[i], i, 0);
        g->addWidget(m_freiwert[i], i, 1);
    }
    auto* hinweis = new QLabel(QStringLiteral("Doppelklicken Sie auf die Bezeichnung (z.B. Frei) um diese zu ändern"), s);
    g->addWidget(hinweis, 12, 0, 1, 2);
    return s;
}

QWidget* TLiegEdDlg::seiteService()
{
    auto* s = new QWidget(this);
    s->setObjectName(QStringLiteral("cxTabSheetService"));
    auto* g = new QGridLayout(s);
    m_status = Fensterteile::auswahlliste(s, QStringLiteral("StatusCombo"), 42);
    m_status->addItems(Geraete::kGeraetestatus);
    m_eigentum = Fensterteile::auswahlliste(s, QStringLiteral("EigentumCombo"), 42);
    m_eigentum->addItems(Geraete::kBesitzstatus);
    m_status->installEventFilter(this);
    m_eigentum->installEventFilter(this);
    g->addWidget(new QLabel(QStringLiteral("Gerätestatus:"), s), 0, 0);
    g->addWidget(m_status, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Besitzstatus:"), s), 1, 0);
    g->addWidget(m_eigentum, 1, 1, 1, 3);
    static const char* waehlen[5] = {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5"};
    static const char* entfernen[5] = {"BitBtn10", "BitBtn15", "BitBtn9", "BitBtn8", "BitBtn7"};
    for (int r = 0; r < 5; ++r) {
        g->addWidget(new QLabel(QString::fromUtf8(Geraete::kRollen[r].titel) + u':', s), r + 2, 0);
        m_kontakt[r] = new QLabel(s);
        m_kontakt[r]->setObjectName(QStringLiteral("KontaktText%1").arg(r + 1));
        m_kontakt[r]->setMinimumWidth(280);
        m_kontakt[r]->setFrameShape(QFrame::StyledPanel);
        g->addWidget(m_kontakt[r], r + 2, 1);
        QPushButton* w = Fensterteile::knopf(s, QString::fromLatin1(waehlen[r]), QStringLiteral("..."), QStringLiteral("Kontakt auswählen"));
        w->setIcon(QIcon::fromTheme(QStringLiteral("edit-find")));
        QPushButton* e = Fensterteile::knopf(s, QString::fromLatin1(entfernen[r]), QStringLiteral("X"), QStringLiteral("Zuordnung entfernen"));
        w->setFixedWidth(36);
        e->setFixedWidth(36);
        g->addWidget(w, r + 2, 2);
        g->addWidget(e, r + 2, 3);
        connect(w, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this, r] { KontaktAuswaehlen(r); }));
        connect(e, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this, r] { KontaktEntfernen(r); }));
    }
    g->setRowStretch(7, 1);
    g->setColumnStretch(1, 1);
    return s;
}

QWidget* TLiegEdDlg::seiteDokumente()
{
    auto* s = new QWidget(this);
    s->setObjectName(QStringLiteral("cxTabSheetDokumente"));
    m_dokGrid = Fensterteile::grid(s, QStringLiteral("DokGrid"), m_doks);
    Fensterteile::zeileVerbinden(m_dokGrid, m_doks);
    m_dokOrt = new QLabel(s);
    m_dokOrt->setObjectName(QStringLiteral("DokOrt"));
    auto* knoepfe = new QVBoxLayout;
    auto knopf = [&](const char* name, const QString& text, void (TLiegEdDlg::*aktion)()) {
        QPushButton* b = Fensterteile::knopf(s, QString::fromLatin1(name), text);
        knoepfe->addWidget(b);
        connect(b, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this, aktion] { (this->*aktion)(); }));
    };
    knopf("DokNeuBtn", QStringLiteral("&Neu"), &TLiegEdDlg::DokumentNeu);
    knopf("DokEdBtn", QStringLiteral("&Ändern"), &TLiegEdDlg::DokumentAendern);
    knopf("DokDelBtn", QStringLiteral("&Löschen"), &TLiegEdDlg::DokumentLoeschen);
    knopf("DokPfadBtn", QStringLiteral("&Anderer Ort"), &TLiegEdDlg::DokumentOrt);
    knopf("VorschauBtn", QStringLiteral("&Vorschau"), &TLiegEdDlg::Vorschau);
    knoepfe->addStretch();
    auto* menu = new QMenu(s);
    menu->addAction(QStringLiteral("Neu"), this, Fensterteile::geschuetzt(this, [this] { DokumentNeu(); }));
    menu->addAction(QStringLiteral("Löschen"), this, Fensterteile::geschuetzt(this, [this] { DokumentLoeschen(); }));
    menu->addAction(QStringLiteral("Beschreibung ändern"), this, Fensterteile::geschuetzt(this, [this] { DokumentAendern(); }));
    menu->addAction(QStringLiteral("Ort ändern"), this, Fensterteile::geschuetzt(this, [this] { DokumentOrt(); }));
    menu->addAction(QStringLiteral("Originalgrösse"), this, Fensterteile::geschuetzt(this, [this] { m_fotoseite->originalgroesse(); }));
    m_dokGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_dokGrid, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint& p) { menu->popup(m_dokGrid->viewport()->mapToGlobal(p)); });
    auto* g = new QGridLayout(s);
    g->addWidget(m_dokGrid, 0, 0);
    g->addLayout(knoepfe, 0, 1);
    auto* ort = new QHBoxLayout;
    ort->addWidget(new QLabel(QStringLiteral("Ort:"), s));
    ort->addWidget(m_dokOrt, 1);
    g->addLayout(ort, 1, 0, 1, 2);
    return s;
}

QWidget* TLiegEdDlg::seiteTermine()
{
    auto* s = new QWidget(this);
    s->setObjectName(QStringLiteral("cxTabSheetTermine"));
    auto* lay = new QHBoxLayout(s);
    auto* t = new QGroupBox(QStringLiteral("Termine"), s);
    auto* tl = new QVBoxLayout(t);
    auto* n = new QGroupBox(QStringLiteral("Nachweise"), s);
    auto* nl = new QVBoxLayout(n);
    auto knopf = [&](QVBoxLayout* l, QWidget* p, const char* name, const QString& text, std::function<void()> aktion) {
        QPushButton* b = Fensterteile::knopf(p, QString::fromLatin1(name), text);
        l->addWidget(b);
        connect(b, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, aktion));
    };
    knopf(tl, t, "TerminNeuBitBtn", QStringLiteral("Neuer Termin"), [this] { termine(true); });
    knopf(tl, t, "TerminListeBitBtn", QStringLiteral("Terminliste"), [this] { termine(false); });
    knopf(nl, n, "NWNeuBitBtn", QStringLiteral("Neuer Nachweis"), [this] { nachweise(true); });
    knopf(nl, n, "NWListBitBtn", QStringLiteral("Nachweisliste"), [this] { nachweise(false); });
    tl->addStretch();
    nl->addStretch();
    lay->addWidget(t);
    lay->addWidget(n);
    return s;
}

// ---- Boxes ---------------------------------------------------------------------------

void TLiegEdDlg::FillEinheiten(Database& db, QComboBox* haus, QComboBox* einheit, int enr)
{
    QSignalBlocker b(einheit);
    einheit->clear();
    einheit->addItem(kAlle);
    const int onr = Geraete::nrAusComboText(haus->currentText());
    if (onr != -1)
        for (const ListEntry& e : Geraete::einheiten(db, onr))
            einheit->addItem(e.Text);
    SelectComboByNr(einheit, onr == -1 ? -1 : enr);
}

void TLiegEdDlg::SelectComboByNr(QComboBox* box, int nr)
{
    int index = 0;
    if (nr > 0)
        for (int i = 1; i < box->count(); ++i)
            if (Geraete::nrAusComboText(box->itemText(i)) == nr) {
                index = i;
                break;
            }
    box->setCurrentIndex(box->count() ? index : -1);
}

// ---- New, edit, open -----------------------------------------------------------------

int TLiegEdDlg::NeuesGeraet()
{
    m_neu = true;
    const int nr = int(m_db.genId(QStringLiteral("LIEGEN_ID_GEN")));
    if (!m_liegen.isOpen())
        m_liegen.open();
    m_liegen.append();
    Geraete::neueWerte(m_liegen, nr);
    m_liegen.post();
    m_db.commitRetaining();
    m_liegen.edit();
    m_tech.close();
    m_tech.setParam(QStringLiteral("NR"), nr);
    m_tech.open();
    m_tech.append();
    Geraete::neueTechdaten(m_tech, int(m_db.genId(QStringLiteral("TECHDATA_ID_GEN"))), nr);
    return exec();
}

int TLiegEdDlg::GeraetBearbeiten()
{
    m_neu = false;
    m_liegen.edit();
    m_tech.close();
    m_tech.setParam(QStringLiteral("NR"), m_liegen.value(QStringLiteral("NR")));
    m_tech.open();
    if (m_tech.isEmpty()) {
        // a device without technical data gets its own row, never another device's
        m_tech.append();
        Geraete::neueTechdaten(m_tech, int(m_db.genId(QStringLiteral("TECHDATA_ID_GEN"))), m_liegen.value(QStringLiteral("NR")).toInt());
    } else {
        m_tech.edit();
    }
    return exec();
}

void TLiegEdDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_offen)
        laden();
}

void TLiegEdDlg::laden()
{
    m_laedt = true;
    m_links = x();
    {
        QSignalBlocker b(m_haus);
        m_haus->clear();
        m_haus->addItems(HausEintraege.isEmpty() ? QStringList{kAlle} : HausEintraege);
        if (m_neu) {
            SelectComboByNr(m_haus, ONR);
            FillEinheiten(m_db, m_haus, m_einheit, ENR);
        } else {
            ONR = m_liegen.value(QStringLiteral("ONR")).isNull() ? -1 : m_liegen.value(QStringLiteral("ONR")).toInt();
            ENR = m_liegen.value(QStringLiteral("ENR")).isNull() ? -1 : m_liegen.value(QStringLiteral("ENR")).toInt();
            SelectComboByNr(m_haus, ONR);
            FillEinheiten(m_db, m_haus, m_einheit, ENR);
        }
    }
    m_kategorie->setCurrentText(Fensterteile::feld(m_liegen, QStringLiteral("GERAETENAME")));
    m_bezeichnung->setText(Fensterteile::feld(m_liegen, QStringLiteral("BEZEICHNUNG")));
    m_modell->setText(Fensterteile::feld(m_liegen, QStringLiteral("MODELL")));
    m_snr->setText(Fensterteile::feld(m_liegen, QStringLiteral("SNR")));
    m_kaufdatum->setDatum(datumVon(m_liegen, QStringLiteral("KAUFDATUM")));
    const QDate bj = datumVon(m_liegen, QStringLiteral("BAUJAHR"));
    m_baujahr->setText(bj.isValid() ? QString::number(bj.year()).rightJustified(4, u'0') : QString());
    m_notiz->setPlainText(m_liegen.value(QStringLiteral("NOTIZ")).toString());
    m_status->setCurrentText(Fensterteile::feld(m_liegen, QStringLiteral("GERAETESTATUS")));
    m_eigentum->setCurrentText(Fensterteile::feld(m_liegen, QStringLiteral("EIGENTUM")));
    for (int i = 0; i < 12; ++i) {
        m_freitext[i]->setText(Fensterteile::feld(m_tech, QStringLiteral("FREITEXT%1").arg(i + 1)));
        m_freiwert[i]->setText(Fensterteile::feld(m_tech, QStringLiteral("FREIWERT%1").arg(i + 1)));
    }
    const QVariant nr = m_liegen.value(QStringLiteral("NR"));
    m_fotos.close();
    m_fotos.setParam(QStringLiteral("ID"), nr);
    m_fotos.open();
    m_doks.close();
    m_doks.setParam(QStringLiteral("ID"), nr);
    m_doks.open();
    Fensterteile::spaltenSetzen(m_dokGrid, m_doks, {{QStringLiteral("BESCHR"), QStringLiteral("Beschreibung")}});
    m_fotoseite->neuGeoeffnet();
    ShowDokument();
    for (int r = 0; r < 5; ++r)
        KontaktAnzeigen(r);
    m_offen = true;
    m_laedt = false;
    m_bezeichnung->setFocus();
}

// ---- Save, cancel, close -------------------------------------------------------------

bool TLiegEdDlg::DatenSpeichern()
{
    if (m_haus->currentIndex() <= 0 || m_haus->currentText() == kAlle) {
        MsgDlg(Geraete::kMsgObjektFehlt, MsgKind::Information);
        m_pages->setCurrentIndex(SeiteGeraet);
        m_haus->setFocus();
        return false;
    }
    if (!m_kaufdatum->gueltig()) {
        MsgDlg(Geraete::kMsgBaujahrUngueltig, MsgKind::Information);
        m_pages->setCurrentIndex(SeiteGeraet);
        m_kaufdatum->setFocus();
        return false;
    }
    bool ok = true;
    const std::optional<QDate> bj = Geraete::baujahr(m_baujahr->text(), &ok);
    if (!ok) {
        MsgDlg(Geraete::kMsgBaujahrUngueltig, MsgKind::Information);
        m_pages->setCurrentIndex(SeiteGeraet);
        m_baujahr->setFocus();
        return false;
    }
    m_liegen.setValue(QStringLiteral("ONR"), Geraete::nrAusComboText(m_haus->currentText()));
    const int enr = Geraete::nrAusComboText(m_einheit->currentText());
    m_liegen.setValue(QStringLiteral("ENR"), enr == -1 ? 0 : enr);
    m_liegen.setValue(QStringLiteral("BAUJAHR"), bj ? QVariant(*bj) : QVariant());
    Fensterteile::uebernehmen(m_liegen, QStringLiteral("GERAETENAME"), m_kategorie->currentText().trimmed());
    Fensterteile::uebernehmen(m_liegen, QStringLiteral("BEZEICHNUNG"), m_bezeichnung->text().trimmed());
    Fensterteile::uebernehmen(m_liegen, QStringLiteral("MODELL"), m_modell->text().trimmed());
    Fensterteile::uebernehmen(m_liegen, QStringLiteral("SNR"), m_snr->text().trimmed());
    m_liegen.setValue(QStringLiteral("KAUFDATUM"), m_kaufdatum->leer() ? QVariant() : QVariant(m_kaufdatum->datum()));
    if (m_notiz->toPlainText() != m_liegen.value(QStringLiteral("NOTIZ")).toString())
        m_liegen.setValue(QStringLiteral("NOTIZ"), m_notiz->toPlainText().isEmpty() ? QVariant() : QVariant(m_notiz->toPlainText()));
    Fensterteile::uebernehmen(m_liegen, QStringLiteral("GERAETESTATUS"), m_status->currentText().trimmed());
    Fensterteile::uebernehmen(m_liegen, QStringLiteral("EIGENTUM"), m_eigentum->currentText().trimmed());
    for (int i = 0; i < 12; ++i) {
        Fensterteile::uebernehmen(m_tech, QStringLiteral("FREITEXT%1").arg(i + 1), m_freitext[i]->text());
        Fensterteile::uebernehmen(m_tech, QStringLiteral("FREIWERT%1").arg(i + 1), m_freiwert[i]->text().trimmed());
    }
    if (m_liegen.isEditing())
        m_liegen.post();
    if (m_tech.isEditing())
        m_tech.post();
    if (m_fotos.isEditing())
        m_fotos.post();
    m_neu = false;
    m_offen = false;
    return true;
}

void TLiegEdDlg::verwerfen()
{
    if (m_tech.isEditing())
        m_tech.cancel();
    if (m_fotos.isEditing())
        m_fotos.cancel();
    if (m_doks.isEditing())
        m_doks.cancel();
    if (m_liegen.isEditing())
        m_liegen.cancel();
    m_offen = false;
    if (m_neu) {
        m_neu = false;
        // the new device was stored when "Neu" was chosen; its technical data,
        // photos and documents go with it
        const QVariant nr = m_liegen.value(QStringLiteral("NR"));
        if (m_liegen.locate(QStringLiteral("NR"), nr))
            m_liegen.remove();
    }
}

void TLiegEdDlg::OKBtnClick()
{
    if (DatenSpeichern())
        accept();
}

void TLiegEdDlg::CancelBtnClick()
{
    verwerfen();
    QDialog::reject();
}

void TLiegEdDlg::reject()
{
    if (m_offen) {
        const int antwort = MsgDlg(QStringLiteral("Änderungen speichern?"), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No);
        if (antwort == mrYes) {
            bool gespeichert = false;
            Fensterteile::ausfuehren(this, [&] { gespeichert = DatenSpeichern(); });
            if (!gespeichert)
                return;
            QDialog::accept();
            return;
        }
        Fensterteile::ausfuehren(this, [this] { verwerfen(); });
    }
    QDialog::reject();
}

void TLiegEdDlg::done(int r)
{
    if (m_offen && r == QDialog::Accepted)
        m_offen = false;
    Fensterteile::ausfuehren(this, [this] { m_db.commitRetaining(); });
    m_tech.close();
    m_fotos.close();
    m_doks.close();
    m_pages->setCurrentIndex(SeiteGeraet);
    m_neu = false;
    m_offen = false;
    move(m_links, y());
    QDialog::done(r);
}

// ---- Fields --------------------------------------------------------------------------

bool TLiegEdDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (TVars::EnterToTab(qobject_cast<QWidget*>(o), k, this))
            return true;
    }
    if (e->type() == QEvent::MouseButtonDblClick)
        for (int i = 0; i < 12; ++i)
            if (o == m_freitext[i]) {
                FeldnameAendern(i);
                return true;
            }
    return QDialog::eventFilter(o, e);
}

void TLiegEdDlg::BaujahrEditExit()
{
    if (m_baujahr->text().trimmed().isEmpty())
        return;
    bool ok = true;
    const std::optional<QDate> bj = Geraete::baujahr(m_baujahr->text(), &ok);
    if (!ok) {
        MsgDlg(Geraete::kMsgBaujahrUngueltig, MsgKind::Information);
        return;
    }
    if (!bj)
        return;
    m_baujahr->setText(QString::number(bj->year()).rightJustified(4, u'0'));
    if (Geraete::baujahrNachKauf(*bj, m_kaufdatum->datum()))
        MsgDlg(Geraete::kMsgBaujahrNachKauf, MsgKind::Information);
}

void TLiegEdDlg::FeldnameAendern(int i)
{
    QString name;
    if (!Eingaben::text(this, QStringLiteral("Name des Feldes ändern"), QString(), name))
        return;
    name = name.trimmed().left(80);
    m_freitext[i]->setText(name.isEmpty() ? Geraete::kFrei : name);
}

// ---- Contacts ------------------------------------------------------------------------

void TLiegEdDlg::KontaktAnzeigen(int rolle)
{
    m_kontakt[rolle]->setText(Geraete::kontaktName(m_db, m_liegen.value(QString::fromLatin1(Geraete::kRollen[rolle].spalte))));
}

void TLiegEdDlg::KontaktAuswaehlen(int rolle)
{
    const Geraete::Rolle& r = Geraete::kRollen[rolle];
    const QString spalte = QString::fromLatin1(r.spalte);
    const int aktuell = m_kontakt[rolle]->text() != QStringLiteral(" ") ? m_liegen.value(spalte).toInt() : -1;
    const int knr = Kontaktaktionen::kontaktWaehlen(ONR, rolle == Geraete::Lieferant, aktuell, QString::fromUtf8(r.kategorie));
    if (knr < 1)
        return;
    m_liegen.setValue(spalte, knr);
    KontaktAnzeigen(rolle);
}

void TLiegEdDlg::KontaktEntfernen(int rolle)
{
    if (MsgDlg(QStringLiteral("Wollen Sie ") + m_kontakt[rolle]->text() + QStringLiteral(" wirklich löschen ?"), MsgKind::Confirmation,
               MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    m_liegen.setValue(QString::fromLatin1(Geraete::kRollen[rolle].spalte), 0);
    m_kontakt[rolle]->clear();
}

// ---- Photos and documents ------------------------------------------------------------

void TLiegEdDlg::ShowFoto()
{
    m_fotoseite->anzeigen();
}

bool TLiegEdDlg::dokumenteLeer() const
{
    return !m_doks.isOpen() || m_doks.isEmpty();
}

void TLiegEdDlg::ShowDokument()
{
    m_dokOrt->setText(dokumenteLeer() ? QString() : Fensterteile::feld(m_doks, QStringLiteral("PFAD")));
}

void TLiegEdDlg::DokumentNeu()
{
    QString beschreibung;
    if (!Eingaben::text(this, QStringLiteral("Dokument"), QStringLiteral("Beschreibung: "), beschreibung))
        return;
    const QString pfad = Eingaben::dateiWahl()(this, QStringLiteral("Dokument"), Eingaben::kDokumentFilter, QString());
    if (pfad.isEmpty())
        return;
    m_doks.append();
    m_doks.setValue(QStringLiteral("ID"), m_db.genId(QStringLiteral("DOKUMENTE_ID_GEN")));
    m_doks.setValue(QStringLiteral("LIEGNR"), m_liegen.value(QStringLiteral("NR")));
    Fensterteile::setzen(m_doks, QStringLiteral("BESCHR"), beschreibung.left(512));
    m_doks.setValue(QStringLiteral("PFAD"), pfad.left(512));
    m_doks.post();
    ShowDokument();
}

void TLiegEdDlg::DokumentAendern()
{
    if (dokumenteLeer()) {
        Fensterteile::listeLeer();
        return;
    }
    QString beschreibung = Fensterteile::feld(m_doks, QStringLiteral("BESCHR"));
    if (!Eingaben::text(this, QStringLiteral("Dokument"), QStringLiteral("Beschreibung: "), beschreibung))
        return;
    m_doks.edit();
    Fensterteile::setzen(m_doks, QStringLiteral("BESCHR"), beschreibung.left(512));
    m_doks.post();
}

void TLiegEdDlg::DokumentLoeschen()
{
    if (dokumenteLeer()) {
        Fensterteile::listeLeer();
        return;
    }
    m_doks.remove();
    ShowDokument();
}

void TLiegEdDlg::DokumentOrt()
{
    if (dokumenteLeer()) {
        Fensterteile::listeLeer();
        return;
    }
    const QString pfad =
        Eingaben::dateiWahl()(this, QStringLiteral("Dokument"), Eingaben::kDokumentFilter, Fensterteile::feld(m_doks, QStringLiteral("PFAD")));
    if (pfad.isEmpty())
        return;
    m_doks.edit();
    m_doks.setValue(QStringLiteral("PFAD"), pfad.left(512));
    m_doks.post();
    ShowDokument();
}

void TLiegEdDlg::Vorschau()
{
    m_doks.refresh();
    const QString pfad = dokumenteLeer() ? QString() : Fensterteile::feld(m_doks, QStringLiteral("PFAD"));
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile()) {
        MsgDlg(Geraete::kMsgKeinDokument, MsgKind::Information);
        return;
    }
    const QString endung = QFileInfo(pfad).suffix().toLower();
    if (endung == u"pdf" || endung == u"txt") {
        // shown inside the program, beside the editor
        QVariantMap f{{QStringLiteral("Dokument"), pfad},
                      {QStringLiteral("Aufrufer"), QVariant::fromValue<QObject*>(this)},
                      {QStringLiteral("Titel"), QStringLiteral("Dokumentenvorschau - ") + Fensterteile::feld(m_doks, QStringLiteral("BESCHR"))}};
        WindowRegistry::instance().open(QStringLiteral("TDocPreview"), f, QStringLiteral("Vorschau"));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(pfad)))
        MsgDlg(QStringLiteral("Für die Datei ") + pfad + QStringLiteral(" ist kein Programm eingerichtet, das sie öffnen kann."),
               MsgKind::Information);
}

// ---- Appointments and evidence -------------------------------------------------------

int TLiegEdDlg::konto() const
{
    if (ENR == -1 || ENR == 0)
        return -1;
    return Geraete::terminKonto(ENR, ONR > 0 ? TVars::GetObjektArt(ONR, m_db) : 0);
}

void TLiegEdDlg::termine(bool neu)
{
    if (Vars && Vars->TermineOutlook) {
        QVariantMap f;
        WindowRegistry::instance().open(QStringLiteral("ShowOutlookCalendar"), f, QStringLiteral("Outlook-Kalender"));
        return;
    }
    QVariantMap f{{QStringLiteral("ONR"), ONR},
                  {QStringLiteral("KNR"), konto()},
                  {QStringLiteral("EigNr"), -1},
                  {QStringLiteral("KontaktNr"), -1},
                  {QStringLiteral("GNR"), neu ? m_liegen.value(QStringLiteral("NR")).toInt() : -1},
                  {QStringLiteral("Neu"), neu}};
    WindowRegistry::instance().open(QStringLiteral("TTerminListeDlg"), f, neu ? QStringLiteral("Neuer Termin") : QStringLiteral("Terminliste"));
}

void TLiegEdDlg::nachweise(bool neu)
{
    QVariantMap f{{QStringLiteral("ONR"), ONR},
                  {QStringLiteral("KNR"), konto()},
                  {QStringLiteral("EigNr"), -1},
                  {QStringLiteral("KontaktNr"), -1},
                  {QStringLiteral("GNR"), m_liegen.value(QStringLiteral("NR")).toInt()},
                  {QStringLiteral("Neu"), neu}};
    WindowRegistry::instance().open(QStringLiteral("TNwListDlg"), f, neu ? QStringLiteral("Neuer Nachweis") : QStringLiteral("Nachweisliste"));
}

// ---- Print ---------------------------------------------------------------------------

void TLiegEdDlg::PrintBtnClick()
{
    // the data sheet shows what is typed, stored or not
    auto zeilen = std::make_shared<report::ReportRows>(QStringList{
        QStringLiteral("NR"), QStringLiteral("OBJEKT"), QStringLiteral("EINHEIT"), QStringLiteral("GERAETENAME"), QStringLiteral("BEZEICHNUNG"),
        QStringLiteral("MODELL"), QStringLiteral("SNR"), QStringLiteral("KAUFDATUM"), QStringLiteral("BAUJAHR"), QStringLiteral("NOTIZ"),
        QStringLiteral("GERAETESTATUS"), QStringLiteral("EIGENTUM"), QStringLiteral("HERSTELLER"), QStringLiteral("KUNDENDIENST"),
        QStringLiteral("LIEFERANT"), QStringLiteral("BEAUFTRAGTER"), QStringLiteral("VERANTWORTLICHER")});
    auto technik = std::make_shared<report::ReportRows>(QStringList{QStringLiteral("FREITEXT"), QStringLiteral("FREIWERT")});
    QVariantList zeile{m_liegen.value(QStringLiteral("NR")),
                       m_haus->currentText(),
                       m_einheit->currentText(),
                       m_kategorie->currentText(),
                       m_bezeichnung->text(),
                       m_modell->text(),
                       m_snr->text(),
                       m_kaufdatum->leer() ? QString() : m_kaufdatum->datum().toString(QStringLiteral("dd.MM.yyyy")),
                       m_baujahr->text(),
                       m_notiz->toPlainText(),
                       m_status->currentText(),
                       m_eigentum->currentText()};
    for (QLabel* k : m_kontakt)
        zeile << k->text().trimmed();
    zeilen->append(zeile);
    for (int i = 0; i < 12; ++i)
        if (!m_freiwert[i]->text().trimmed().isEmpty() || (!m_freitext[i]->text().trimmed().isEmpty() && m_freitext[i]->text() != Geraete::kFrei))
            technik->append({m_freitext[i]->text(), m_freiwert[i]->text()});
    report::Berichtstexte.BerichtTitel = QStringLiteral("Gerätedaten");
    report::Berichtstexte.BerichtHaus = m_haus->currentText();
    berichtDrucken(QStringLiteral("TGeraetStamm"), [zeilen, technik](report::Report& r) {
        r.setDataSource(QStringLiteral("LIEGEN"), zeilen.get());
        r.setDataSource(QStringLiteral("TECHDATA"), technik.get());
    });
}

}
