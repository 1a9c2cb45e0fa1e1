#include "correspondence/ui/TtxTvDlg.h"
#include "correspondence/Farbgalerie.h"
#include "correspondence/Textbefehle.h"
#include "correspondence/ui/TColorPickerController.h"
#include "correspondence/Textregeln.h"
#include "correspondence/ui/TtxHyperlinkDlg.h"
#include "correspondence/ui/TtxInsertTabDlg.h"
#include "correspondence/ui/TtxPageSetupDlg.h"
#include "correspondence/ui/TtxWoerterbuchDlg.h"
#include "correspondence/ui/TtxAbsatzDlg.h"
#include "correspondence/ui/TtxSchriftDlg.h"
#include "correspondence/ui/TtxSuchenDlg.h"
#include "correspondence/ui/TtxListeDlg.h"
#include "correspondence/ui/TtxTabelleDlg.h"
#include "correspondence/ui/TtxTabulatorDlg.h"
#include "correspondence/ui/TTXRuler.h"

#include "correspondence/TSerienBrForm.h"
#include "correspondence/TxRoutinen.h"
#include "correspondence/Vorlagenbibliothek.h"
#include "correspondence/ui/TDocSaveAsDlg.h"
#include "correspondence/ui/TOpenDocDlg.h"
#include "correspondence/ui/TAnWenDlg.h"
#include "correspondence/ui/TTxPreviewDlg.h"
#include "correspondence/ui/TX.h"
#include "correspondence/ui/TxDialoge.h"
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU2_DM.h"
#include "core/db/Dataset.h"

#include <QApplication>
#include <QFileDialog>
#include <QSignalBlocker>
#include <QActionGroup>
#include <QComboBox>
#include <QFontComboBox>
#include <QButtonGroup>
#include <QLineEdit>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGroupBox>
#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

namespace {
QToolButton* knopf(QWidget* parent, const QString& text, const QString& name)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setObjectName(name);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    return b;
}

// Changes the window makes itself (loading, the merge preview) are no user changes.
struct Intern {
    int& zaehler;
    explicit Intern(int& z) : zaehler(z) { ++zaehler; }
    ~Intern() { --zaehler; }
};
}

TtxTvDlg::TtxTvDlg(TMain_DM& dm, TU2_DM& u2, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_u2(u2)
    , m_db(dm.mainDatabase)
    , m_ds(u2.DokumentVorlagenIBDataSet)
{
    setObjectName(QStringLiteral("txTvDlg"));
    setWindowTitle(QStringLiteral("Dokument <Neu>"));
    if (SerienBrForm) {
        m_form = SerienBrForm;
    } else {
        m_eigeneForm = std::make_unique<TSerienBrForm>(dm);
        m_form = m_eigeneForm.get();
    }
    aufbauen();
    m_saveAs = new TDocSaveAsDlg(m_db, this);

    // The page dialog works in centimetres for German, on A4.
    if (m_tx->Language == 49) {
        TxRoutinen::TxDlgUnit() = 2;
        m_tx->dokument().pageWidth = 11906;
        m_tx->dokument().pageHeight = 16837;
    } else {
        TxRoutinen::TxDlgUnit() = 1;
    }
    const IniFile ini(TVars::DomvIniFileName());
    m_rechtschreibung = ini.readBool(QStringLiteral("TX"), QStringLiteral("RECHTSCHREIBAUTO"), true);
    m_rechtschreibAktion->setChecked(m_rechtschreibung);

    QSize min(990, 720);
    if (const QScreen* s = screen()) {
        const QRect r = s->availableGeometry();
        min = min.boundedTo(QSize(r.width() - 40, r.height() - 60));
    }
    setMinimumSize(min);
    setMaximumSize(2048, 2048);
    resize(std::max(min.width(), 1280), std::max(min.height(), 800));
    TVars::LoadFormPos(QStringLiteral("TtxTvDlg"), this);

    bibliothekZeigen = [](TOpenDocDlg& d) { return d.exec(); };
    speichernUnterZeigen = [](TDocSaveAsDlg& d) { return d.exec(); };
    linkOeffnen = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    textDateiWaehlen = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Text einfügen"), QString(),
                                            QStringLiteral("Text (*.txt);;RTF Format (*.rtf);;HTML Format(*.htm), (*.html) (*.htm *.html)"));
    };
    grafikDateiWaehlen = [this] {
        QString datei;
        int filter = 1;
        if (!TVars::OpenFileDlg(datei, filter, TxDialoge::ImageFilters(), QStringLiteral("Insert Image"), this))
            return QString();
        return datei;
    };
    vorschauZeigen = [this](TX& tx) {
        TTxPreviewDlg dlg(this);
        dlg.ShowPreview(tx);
    };
    FormatZeigen();
}

TtxTvDlg::~TtxTvDlg()
{
    zugriffBeenden();
    delete m_anWen;
    m_anWen = nullptr;
    IniFile ini(TVars::DomvIniFileName());
    ini.writeBool(QStringLiteral("TX"), QStringLiteral("RECHTSCHREIBAUTO"), m_rechtschreibAktion->isChecked());
    TVars::SaveFormPos(QStringLiteral("TtxTvDlg"), this);
    delete m_bibliothek;
}

void TtxTvDlg::FormatZeigen()
{
    if (m_formatKnoepfe.size() < 4 || m_ausrichtungKnoepfe.size() < 4)
        return;
    if (m_schriftName && m_schriftGroesse) {
        m_anzeigen = true;
        const QSignalBlocker bn(m_schriftName), bg(m_schriftGroesse);
        m_schriftName->setCurrentFont(QFont(m_tx->FontName()));
        m_schriftGroesse->setCurrentText(QString::number(m_tx->FontSize()));
        m_anzeigen = false;
    }
    const bool an[4] = {m_tx->FontBold(), m_tx->FontItalic(), m_tx->FontUnderline(), m_tx->FontStrikethru()};
    for (int i = 0; i < 4; ++i) {
        const QSignalBlocker b(m_formatKnoepfe[i]);
        m_formatKnoepfe[i]->setChecked(an[i]);
    }
    const Qt::Alignment al = m_tx->Alignment() & Qt::AlignHorizontal_Mask;
    const bool ausgerichtet[4] = {!(al & (Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify)), bool(al & Qt::AlignHCenter),
                                  bool(al & Qt::AlignRight), bool(al & Qt::AlignJustify)};
    for (int i = 0; i < 4; ++i) {
        const QSignalBlocker b(m_ausrichtungKnoepfe[i]);
        m_ausrichtungKnoepfe[i]->setChecked(ausgerichtet[i]);
    }
    // The list and base line of the text at the input position become the window's.
    ListType = m_tx->ListType();
    if (ListType != 1) {
        Textbefehle::Liste& l = ListType == 4 ? Nummerierung : Aufzaehlung;
        l.ebene = m_tx->ListLevel();
        m_tx->ListPosition(l.einzug, l.textPosition);
        if (ListType == 4 && m_tx->NumberFormat())
            Zahlformat = m_tx->NumberFormat();
    }
    const int art = m_tx->BaseLineArt();
    BaseLine = art == 1 ? 40 : art == 2 ? -40 : 0;
    for (auto [knopf, an] : {std::pair{m_aufzaehlungBtn, ListType == 2}, std::pair{m_nummerierungBtn, ListType == 4},
                             std::pair{m_hochBtn, BaseLine > 0}, std::pair{m_tiefBtn, BaseLine < 0}}) {
        const QSignalBlocker b(knopf);
        knopf->setChecked(an);
    }
    if (!m_statusSeite)
        return;
    const bool kopieren = m_tx->CanCopy();
    m_ausschneidenBtn->setEnabled(kopieren && m_tx->bearbeitbar());
    m_kopierenBtn->setEnabled(kopieren);
    m_rueckgaengigBtn->setEnabled(m_tx->CanUndo());
    m_wiederholenBtn->setEnabled(m_tx->CanRedo());
    m_statusSeite->setText(QStringLiteral("Seite %1/%2").arg(m_tx->CurrentPage()).arg(m_tx->CurrentPages()));
    m_statusZeile->setText(QStringLiteral("Zeile %1").arg(m_tx->CurrentLine()));
    m_statusSpalte->setText(QStringLiteral("Spalte %1").arg(m_tx->CurrentColumn()));
}

void TtxTvDlg::SchriftgroesseEingabe(const QString& text)
{
    if (m_anzeigen)
        return;
    bool ok = false;
    const int g = text.trimmed().toInt(&ok);
    if (ok && g > 0 && g <= 1638)
        m_tx->setFontSize(g);
    // Anything but a whole number puts the size of the text back.
    const QSignalBlocker b(m_schriftGroesse);
    m_schriftGroesse->setCurrentText(QString::number(m_tx->FontSize()));
}

void TtxTvDlg::SuchenClick(bool ersetzen)
{
    TtxSuchenDlg dlg(*m_tx, ersetzen, this);
    dlg.exec();
}

void TtxTvDlg::SchriftartClick()
{
    TtxSchriftDlg dlg(*m_tx, this);
    if (dlg.exec() == QDialog::Accepted)
        FormatZeigen();
}

void TtxTvDlg::AbsatzClick()
{
    TtxAbsatzDlg dlg(*m_tx, this);
    dlg.exec();
    m_speichern->setEnabled(true);
}

void TtxTvDlg::setBaseLine(int wert)
{
    BaseLine = wert;
    m_tx->setBaseLine(wert > 0 ? 1 : wert < 0 ? 2 : 0);
}

void TtxTvDlg::listeAnwenden()
{
    // a copy: the refresh after each step reads the list back into the window
    const Textbefehle::Liste l = ListType == 4 ? Nummerierung : Aufzaehlung;
    if (ListType == 1) {
        m_tx->setListType(0, false);
        return;
    }
    m_tx->setListType(l.ebene + 1, ListType == 4, Zahlformat < 3 ? 3 : Zahlformat);
    m_tx->setListPosition(l.einzug, l.textPosition);
}

void TtxTvDlg::ListeClick(int art)
{
    ListType = m_tx->ListType();
    if (ListType == art) {
        ListType = 1;
    } else {
        Textbefehle::Liste& l = art == 4 ? Nummerierung : Aufzaehlung;
        l = Textbefehle::einschalten(l);
        ListType = art;
    }
    listeAnwenden();
}

void TtxTvDlg::NummerierungWaehlen(int zahlformat)
{
    Zahlformat = zahlformat;
    Nummerierung = Textbefehle::einschalten(Nummerierung);
    ListType = 4;
    listeAnwenden();
}

void TtxTvDlg::ListeEigenschaftenClick(int art)
{
    // the list at the input position when there is one, else the drop-down's
    ListType = m_tx->ListType();
    const int aktuell = ListType != 1 ? ListType : art;
    TtxListeDlg dlg(aktuell, Zahlformat, aktuell == 4 ? Nummerierung : Aufzaehlung, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    ListType = dlg.art();
    if (ListType == 4)
        Zahlformat = dlg.zahlformat();
    (ListType == 4 ? Nummerierung : Aufzaehlung) = dlg.liste();
    listeAnwenden();
}

void TtxTvDlg::listenMenueAktualisieren(int art)
{
    QMenu* menue = art == 4 ? m_nummerierungMenue : m_aufzaehlungMenue;
    const bool aktiv = m_tx->ListType() == art;
    for (QAction* a : menue->actions()) {
        if (a->data().toInt() < 0) // the level entries
            a->setEnabled(aktiv);
        else if (a->isCheckable())
            a->setChecked(aktiv && a->data().toInt() == m_tx->NumberFormat());
    }
}

void TtxTvDlg::EbeneClick(bool tiefer)
{
    // Only the list that is on changes its level.
    ListType = m_tx->ListType();
    if (ListType != 2 && ListType != 4)
        return;
    Textbefehle::Liste& l = ListType == 4 ? Nummerierung : Aufzaehlung;
    if (!tiefer && l.ebene == 0)
        return;
    l = tiefer ? Textbefehle::ebeneTiefer(l) : Textbefehle::ebeneZurueck(l);
    listeAnwenden();
}

void TtxTvDlg::LoeschenClick()
{
    const int feld = m_tx->FieldAtInputPos();
    const int laenge = m_tx->SelLength();
    if (!feld) {
        if (laenge <= 0)
            return;
        m_tx->setSelText(QString());
        if (m_tx->SelLength() == laenge)
            MsgDlg(QStringLiteral("Ein Objekt (z.B. Seriendruckfeld) befindet sich innerhalb des markierten Texts.\r"
                                  "Klicken Sie zuerst das Objekt an und löschen Sie das Objekt."),
                   MsgKind::Information);
        return;
    }
    if (laenge == 0) {
        m_tx->FieldDelete(feld);
        return;
    }
    MsgDlg(QStringLiteral("Bitte ein Seriendruckfeld oder Objekt nicht markieren sondern nur einfach anklicken zum löschen.\r"
                          "Normalen Text bitte getrennt markieren und löschen."),
           MsgKind::Information);
    m_tx->setSelLength(0);
}

void TtxTvDlg::TextAusDateiClick()
{
    const QString datei = textDateiWaehlen ? textDateiWaehlen() : QString();
    if (datei.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString fehler;
    // The file goes in whole or not at all.
    const bool ok = m_tx->InsertFile(datei, Textbefehle::dateiFormat(datei), &fehler);
    QApplication::restoreOverrideCursor();
    if (!ok)
        MsgDlg(QStringLiteral("Datei kann nicht importiert werden: ") + datei, MsgKind::Error);
}

void TtxTvDlg::KopfzeileClick(bool an)
{
    if (!an) {
        m_tx->HeaderFooterActivate(TxTeil::Haupttext);
        return;
    }
    int h = m_tx->HeaderFooter();
    bool ersteSeite = false;
    if (Textbefehle::kopfzeileFragt(h)) {
        ersteSeite = MsgDlg(QStringLiteral("Möchten Sie für die erste Seite eine unterschiedliche Kopfzeile einfügen?"), MsgKind::Confirmation,
                            MsgButton::Yes | MsgButton::No)
            == mrYes;
        h = Textbefehle::kopfzeileEinfuegen(h, ersteSeite);
        if (ersteSeite)
            MsgDlg(QStringLiteral("Die Kopfzeile für die erste Seite wird jetzt eingefügt. Klicken Sie auf der 2. Seite erneut auf "
                                  "\"Kopfzeile\", um die Kopfzeile für die nachfolgenden Seiten einzufügen."),
                   MsgKind::Information);
        m_tx->setHeaderFooter(h);
    }
    m_fussBtn->setChecked(false);
    // On page 1 the first page's own header, when there is one; elsewhere the header of
    // the other pages. Just chosen, the first page's header opens, as the message says.
    const bool seiteEins = ersteSeite || (m_tx->aktiverTeil() == TxTeil::Haupttext && m_tx->CurrentPage() == 1);
    m_tx->HeaderFooterActivate(seiteEins && (h & 2) ? TxTeil::ErsteKopfzeile : TxTeil::Kopfzeile);
}

void TtxTvDlg::FusszeileClick(bool an)
{
    if (!an) {
        m_tx->HeaderFooterActivate(TxTeil::Haupttext);
        return;
    }
    m_tx->setHeaderFooter(Textbefehle::fusszeileEinfuegen(m_tx->HeaderFooter()));
    m_kopfBtn->setChecked(false);
    m_tx->HeaderFooterActivate(TxTeil::Fusszeile);
}

void TtxTvDlg::KopfzeileLoeschenClick()
{
    const int h = m_tx->HeaderFooter();
    if (!Textbefehle::kopfzeileLoeschenFragt(h))
        return;
    if (MsgDlg(QStringLiteral("Kopfzeile und Inhalt der Kopfzeile wirklich löschen?"), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    m_kopfBtn->setChecked(false);
    m_tx->HeaderFooterActivate(TxTeil::Haupttext);
    m_tx->setHeaderFooter(Textbefehle::kopfzeileLoeschen(h));
}

void TtxTvDlg::FusszeileLoeschenClick()
{
    const int h = m_tx->HeaderFooter();
    if (!Textbefehle::fusszeileLoeschenFragt(h))
        return;
    // (the question for a footer alone is worded as it always was)
    const QString frage = h == 4 ? QStringLiteral("Fußzeile und Inhalt der Fußfzeile wirklich löschen?")
                                 : QStringLiteral("Fußzeile und Inhalt der Fußzeile wirklich löschen?");
    if (MsgDlg(frage, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    m_fussBtn->setChecked(false);
    m_tx->HeaderFooterActivate(TxTeil::Haupttext);
    m_tx->setHeaderFooter(Textbefehle::fusszeileLoeschen(h));
}

void TtxTvDlg::HyperlinkClick()
{
    TtxHyperlinkDlg dlg(*m_tx, this);
    if (dlg.exec() == QDialog::Accepted)
        ColourLinkFields(true);
}

void TtxTvDlg::SeitenformatClick()
{
    TtxPageSetupDlg dlg(*m_tx, PapierIndex, this);
    dlg.exec();
    m_speichern->setEnabled(true);
}

void TtxTvDlg::TabulatorenClick()
{
    TtxTabulatorDlg dlg(*m_tx, this);
    dlg.exec();
    m_speichern->setEnabled(true);
}

void TtxTvDlg::TabelleClick()
{
    if (!m_tx->TableCanInsert()) {
        MsgDlg(QStringLiteral("An dieser Stelle kann keine Tabelle eingefügt werden (nicht innerhalb einer Tabelle oder eines Seriendruckfelds)."),
               MsgKind::Information);
        return;
    }
    TtxInsertTabDlg dlg(*m_tx, this);
    dlg.exec();
}

bool TtxTvDlg::auswahlInEinerTabelle() const
{
    const int start = m_tx->SelStart();
    const int laenge = m_tx->SelLength();
    const int erste = m_tx->TableAt(start);
    return erste != 0 && erste == m_tx->TableAt(laenge > 0 ? start + laenge - 1 : start);
}

void TtxTvDlg::tabellenMenueAktualisieren()
{
    const bool da = m_tx->TableAtInputPos() && m_tx->bearbeitbar();
    m_tabelleEinfuegen->setEnabled(m_tx->TableCanInsert());
    for (QAction* a : m_tabelleZeilenSpalten)
        a->setEnabled(da);
    const bool eine = da && auswahlInEinerTabelle();
    m_tabelleLoeschen->setEnabled(eine);
    m_gitterlinien->setEnabled(eine);
    m_tabelleEigenschaften->setEnabled(eine);
    m_gitterlinien->setChecked(m_tx->TableGridLines());
}

void TtxTvDlg::TabelleLoeschenClick()
{
    if (auswahlInEinerTabelle())
        m_tx->TableDelete();
}

void TtxTvDlg::GitterlinienClick()
{
    m_tx->setTableGridLines(!m_tx->TableGridLines());
    m_gitterlinien->setChecked(m_tx->TableGridLines());
}

void TtxTvDlg::TabelleEigenschaftenClick()
{
    if (!auswahlInEinerTabelle())
        return;
    TtxTabelleDlg dlg(*m_tx, this);
    dlg.exec();
}

void TtxTvDlg::GrafikClick()
{
    const QString datei = grafikDateiWaehlen ? grafikDateiWaehlen() : QString();
    if (!datei.isEmpty())
        TxDialoge::bildEinfuegen(*m_tx, datei);
}

void TtxTvDlg::TextfeldClick()
{
    TxDialoge::TxInsertTextFrame(*m_tx);
}

void TtxTvDlg::ObjektClick()
{
    TxDialoge::TxInsertObject(*m_tx);
}

void TtxTvDlg::LinealClick(bool an)
{
    m_lineal->setVisible(an);
    m_linealBtn->setChecked(an);
}

QWidget* TtxTvDlg::lineal() const
{
    return m_lineal;
}

void TtxTvDlg::WoerterbuchClick()
{
    TtxWoerterbuchDlg dlg(Textregeln::woerterbuchDatei(), this);
    dlg.exec();
}

void TtxTvDlg::zugriffStarten(QChar tabTaste)
{
    const int tab = tabTaste == u'S' ? 0 : tabTaste == u'A' ? 2 : tabTaste == u'E' ? 3 : -1;
    if (tab < 0)
        return;
    m_ribbon->setCurrentIndex(tab);
    const QList<Zugriffstaste> tasten = m_zugriffstasten.value(tab);
    if (tasten.isEmpty())
        return;
    m_zugriffTab = tab;
    m_zugriffEingabe.clear();
    QStringList hinweis;
    for (const Zugriffstaste& t : tasten)
        hinweis << t.tasten + u' ' + t.was;
    m_statusLeiste->showMessage(QStringLiteral("Zugriffstasten: ") + hinweis.join(QStringLiteral(", ")));
    qApp->installEventFilter(this);
}

void TtxTvDlg::zugriffBeenden()
{
    if (m_zugriffTab < 0)
        return;
    m_zugriffTab = -1;
    m_zugriffEingabe.clear();
    m_statusLeiste->clearMessage();
    qApp->removeEventFilter(this);
}

bool TtxTvDlg::eventFilter(QObject* o, QEvent* e)
{
    if (m_zugriffTab < 0)
        return QDialog::eventFilter(o, e);
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::WindowDeactivate) {
        zugriffBeenden();
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const QString text = k->text().toUpper();
    if (k->key() == Qt::Key_Escape || text.size() != 1 || !text.at(0).isLetterOrNumber()) {
        zugriffBeenden();
        return true; // the key ends the key tips and does nothing else
    }
    m_zugriffEingabe += text;
    const QList<Zugriffstaste> tasten = m_zugriffstasten.value(m_zugriffTab);
    bool weiter = false;
    for (const Zugriffstaste& t : tasten) {
        if (t.tasten == m_zugriffEingabe) {
            zugriffBeenden();
            t.aktion();
            return true;
        }
        weiter = weiter || t.tasten.startsWith(m_zugriffEingabe);
    }
    if (!weiter)
        zugriffBeenden();
    return true;
}

void TtxTvDlg::ColourLinkFields(bool an)
{
    const int start = m_tx->SelStart();
    const int laenge = m_tx->SelLength();
    for (const TxDokument::Feld& f : m_tx->Fields()) {
        if (f.typ != 1)
            continue;
        const int s = m_tx->FieldStart(f.id);
        const int e = m_tx->FieldEnd(f.id);
        if (s < 0 || e < s)
            continue;
        m_tx->setSelStart(s);
        m_tx->setSelLength(e - s);
        m_tx->setForeColor(an ? QColor(0, 0, 255) : QColor(0, 0, 0));
        m_tx->setFontUnderline(an);
    }
    m_tx->setSelStart(start);
    m_tx->setSelLength(laenge);
}

// ---- Layout ----

void TtxTvDlg::aufbauen()
{
    m_tx = new TX(this);
    m_tx->setObjectName(QStringLiteral("TX"));

    menueAufbauen();
    auto* kopf = new QHBoxLayout;
    kopf->setContentsMargins(0, 0, 0, 0);
    kopf->addWidget(m_anwendung, 0, Qt::AlignTop);
    kopf->addWidget(ribbonAufbauen(), 1);
    m_serienleiste = serienleisteAufbauen();
    m_panel = panelAufbauen();
    m_panel->hide();

    m_lineal = new TTXRuler(*m_tx, this);
    m_lineal->hide();
    auto* text = new QVBoxLayout;
    text->setContentsMargins(0, 0, 0, 0);
    text->setSpacing(0);
    text->addWidget(m_lineal);
    text->addWidget(m_tx, 1);
    auto* mitte = new QHBoxLayout;
    mitte->setContentsMargins(0, 0, 0, 0);
    mitte->addLayout(text, 1);
    mitte->addWidget(m_panel);

    auto* status = new QStatusBar(this);
    m_statusLeiste = status;
    status->setObjectName(QStringLiteral("dxStatusBar"));
    m_statusSeite = new QLabel(QStringLiteral("Seite 1/1"), status);
    m_statusZeile = new QLabel(QStringLiteral("Zeile 1"), status);
    m_statusSpalte = new QLabel(QStringLiteral("Spalte 1"), status);
    for (QLabel* l : {m_statusSeite, m_statusZeile, m_statusSpalte})
        l->setMinimumWidth(80);
    status->addWidget(m_statusSeite);
    status->addWidget(m_statusZeile);
    status->addWidget(m_statusSpalte);
    auto* zoomMinus = knopf(status, QStringLiteral("-"), QStringLiteral("ZoomMinus"));
    auto* zoomPlus = knopf(status, QStringLiteral("+"), QStringLiteral("ZoomPlus"));
    // The middle button shows the zoom; it applies the checked entry of its drop-down.
    auto* zoom = knopf(status, QStringLiteral("100%"), QStringLiteral("ZoomProzent"));
    zoom->setPopupMode(QToolButton::MenuButtonPopup);
    auto* zoomMenue = new QMenu(zoom);
    zoomMenue->setObjectName(QStringLiteral("ZoomMenu"));
    auto* zoomStufen = new QActionGroup(zoomMenue);
    zoomStufen->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (int prozent : {50, 70, 100, 150, 200}) {
        QAction* a = zoomMenue->addAction(QStringLiteral("%1 %").arg(prozent));
        a->setCheckable(true);
        a->setData(prozent);
        zoomStufen->addAction(a);
        connect(a, &QAction::triggered, m_tx, [this, prozent] { m_tx->setZoomFactor(prozent); });
    }
    zoom->setMenu(zoomMenue);
    connect(zoomMenue, &QMenu::aboutToShow, this, [this, zoomStufen] {
        for (QAction* a : zoomStufen->actions())
            a->setChecked(a->data().toInt() == m_tx->ZoomFactor());
    });
    connect(zoom, &QToolButton::clicked, m_tx, [this, zoomStufen] {
        QAction* a = zoomStufen->checkedAction();
        m_tx->setZoomFactor(a ? a->data().toInt() : 100);
    });
    connect(m_tx, &TX::AnsichtGeaendert, zoom, [this, zoom] { zoom->setText(QStringLiteral("%1%").arg(m_tx->ZoomFactor())); });
    status->addPermanentWidget(zoomMinus);
    status->addPermanentWidget(zoom);
    status->addPermanentWidget(zoomPlus);
    connect(zoomMinus, &QToolButton::clicked, this, [this] { m_tx->setZoomFactor(Vorlagenbibliothek::zoomKleiner(m_tx->ZoomFactor())); });
    connect(zoomPlus, &QToolButton::clicked, this, [this] { m_tx->setZoomFactor(Vorlagenbibliothek::zoomGroesser(m_tx->ZoomFactor())); });

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 0);
    l->setSpacing(2);
    l->addLayout(kopf);
    l->addWidget(m_serienleiste);
    l->addLayout(mitte, 1);
    l->addWidget(status);

    connect(m_tx, &TX::Change, this, [this] { geaendertSetzen(); });
    connect(m_tx, &TX::FieldLinkClicked, this, [this](const QString& ziel) { linkGeklickt(ziel); });
    connect(m_tx, &TX::FieldClicked, this, [this](int id) {
        if (m_tx->FieldType(id) != 0)
            return;
        auto* menue = new QMenu(this);
        menue->setObjectName(QStringLiteral("PopupMenuFeld"));
        menue->setAttribute(Qt::WA_DeleteOnClose);
        menue->addAction(feldMenueText(id))->setEnabled(false);
        menue->addAction(QStringLiteral("Löschen"), this, [this, id] { feldLoeschen(id); });
        menue->popup(QCursor::pos());
    });
    connect(m_tx, &TX::HeaderFooterActivated, this, [this](int teil) { kopfFussGewechselt(teil); });
    connect(m_tx, &TX::KeyPress, this, [this](int key) {
        // After Enter the new paragraph starts without bold.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_tx->FontBold())
            m_tx->setFontBold(false);
    });
}

void TtxTvDlg::menueAufbauen()
{
    m_anwendung = new QToolButton(this);
    m_anwendung->setObjectName(QStringLiteral("dxRibbon1ApplicationMenu"));
    m_anwendung->setText(QStringLiteral("Datei"));
    m_anwendung->setPopupMode(QToolButton::InstantPopup);
    m_anwendungMenue = new QMenu(m_anwendung);
    m_anwendungMenue->setObjectName(QStringLiteral("dxBarApplicationMenu1"));
    m_neuAktion = m_anwendungMenue->addAction(QStringLiteral("Neu"), this, [this] { neuClick(); });
    m_neuAktion->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    m_oeffnenAktion = m_anwendungMenue->addAction(QStringLiteral("Öffnen"), this, [this] { oeffnenClick(); });
    m_oeffnenAktion->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    QMenu* speichern = m_anwendungMenue->addMenu(QStringLiteral("Speichern"));
    m_speichernAktion = speichern->addAction(QStringLiteral("Speichern"), this, [this] { SaveDocument(false); });
    m_speichernAktion->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    speichern->addAction(QStringLiteral("Speichern als neue Dokumentvorlage..."), this, [this] { SaveAsNewTemplate(); })
        ->setObjectName(QStringLiteral("SpeichernAlsVorlage"));
    speichern->addAction(QStringLiteral("Speichern unter..."), this, [this] { SaveAsNewTemplate(); });
    speichern->addAction(QStringLiteral("PDF-Export"), this, [this] { exportieren(TxFormat::Pdf); });
    QMenu* drucken = m_anwendungMenue->addMenu(QStringLiteral("Drucken"));
    drucken->addAction(QStringLiteral("Drucken"), this, [this] { druckenClick(); });
    drucken->addAction(QStringLiteral("Drucken mit Druckmenü"), this, [this] { druckenMitMenueClick(); });
    drucken->addAction(QStringLiteral("Druckvorschau"), this, [this] { druckvorschauClick(); });
    QAction* beenden = m_anwendungMenue->addAction(QStringLiteral("Beenden"), this, [this] { close(); });
    beenden->setShortcut(QKeySequence(QStringLiteral("Alt+X")));
    m_anwendungMenue->addSeparator();
    m_zuletztMenue = m_anwendungMenue->addMenu(QStringLiteral("Zuletzt verwendet"));
    m_zuletztMenue->setObjectName(QStringLiteral("ZuletztVerwendet"));
    m_anwendung->setMenu(m_anwendungMenue);
    addActions({m_neuAktion, m_oeffnenAktion, m_speichernAktion, beenden});
    for (QChar taste : {u'S', u'A', u'E'}) {
        auto* zugriff = new QAction(this);
        zugriff->setShortcut(QKeySequence(Qt::ALT | Qt::Key(taste.unicode())));
        connect(zugriff, &QAction::triggered, this, [this, taste] { zugriffStarten(taste); });
        addAction(zugriff);
    }
}

QWidget* TtxTvDlg::ribbonAufbauen()
{
    m_ribbon = new QTabWidget(this);
    m_ribbon->setObjectName(QStringLiteral("dxRibbon1"));
    m_ribbon->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // A tab wider than the window scrolls sideways instead of squeezing its buttons.
    auto tab = [this](const QString& titel, const char* name) {
        auto* rolle = new QScrollArea(m_ribbon);
        rolle->setFrameShape(QFrame::NoFrame);
        rolle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        rolle->setWidgetResizable(true);
        auto* w = new QWidget(rolle);
        w->setObjectName(QLatin1String(name));
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(2, 2, 2, 2);
        rolle->setWidget(w);
        m_ribbon->addTab(rolle, titel);
        return w;
    };
    // The buttons of a group stand in two rows, as small ribbon buttons do.
    auto gruppe = [this](QWidget* tabSeite, const QString& titel, const QStringList& knoepfe) {
        auto* g = new QGroupBox(titel, tabSeite);
        auto* l = new QGridLayout(g);
        l->setContentsMargins(2, 2, 2, 2);
        l->setSpacing(1);
        const int spalten = std::max<int>(1, (int(knoepfe.size()) + 1) / 2);
        QList<QToolButton*> out;
        for (const QString& k : knoepfe) {
            QToolButton* b = knopf(g, k, QStringLiteral("dxBarButton") + QString(k).remove(u' ').remove(u'&'));
            b->setMinimumWidth(b->sizeHint().width());
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            l->addWidget(b, int(out.size()) / spalten, int(out.size()) % spalten);
            out << b;
        }
        static_cast<QHBoxLayout*>(tabSeite->layout())->addWidget(g);
        return out;
    };

    QWidget* start = tab(QStringLiteral("Start"), "dxRibbon1TabStart");
    const QList<QToolButton*> dok = gruppe(start, QStringLiteral("Dokument"),
                                           {QStringLiteral("Drucken"), QStringLiteral("Speichern"), QStringLiteral("Neu"), QStringLiteral("Öffnen")});
    connect(dok[0], &QToolButton::clicked, this, [this] { druckenClick(); });
    m_speichern = dok[1];
    m_neu = dok[2];
    m_oeffnenBtn = dok[3];
    connect(m_speichern, &QToolButton::clicked, this, [this] { SaveDocument(false); });
    connect(m_neu, &QToolButton::clicked, this, [this] { neuClick(); });
    connect(m_oeffnenBtn, &QToolButton::clicked, this, [this] { oeffnenClick(); });
    const QList<QToolButton*> schrift = gruppe(start, QStringLiteral("Schriftart && Farbe"),
                                               {QStringLiteral("Schriftart"), QStringLiteral("Farbe"), QStringLiteral("Texthintergrundfarbe"),
                                                QStringLiteral("Schema")});
    schrift[0]->setToolTip(QStringLiteral("Schriftarten"));
    connect(schrift[0], &QToolButton::clicked, this, [this] { SchriftartClick(); });
    {
        auto* gl = static_cast<QGridLayout*>(schrift[0]->parentWidget()->layout());
        m_schriftName = new QFontComboBox(schrift[0]->parentWidget());
        m_schriftName->setObjectName(QStringLiteral("dxBarFontNameCombo"));
        m_schriftName->setToolTip(QStringLiteral("Schriftart"));
        m_schriftName->setMinimumWidth(140);
        m_schriftGroesse = new QComboBox(schrift[0]->parentWidget());
        m_schriftGroesse->setObjectName(QStringLiteral("dxBarFontSizeCombo"));
        m_schriftGroesse->setToolTip(QStringLiteral("Schriftgröße:"));
        m_schriftGroesse->setEditable(true);
        m_schriftGroesse->setInsertPolicy(QComboBox::NoInsert);
        m_schriftGroesse->setMinimumWidth(56);
        for (int g : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
            m_schriftGroesse->addItem(QString::number(g));
        gl->addWidget(m_schriftName, 0, 2);
        gl->addWidget(m_schriftGroesse, 1, 2);
        // marks of spaces, tabs and paragraph ends on screen
        QToolButton* zeichen = knopf(schrift[0]->parentWidget(), QStringLiteral("Kontrollzeichen sichtbar"),
                                     QStringLiteral("dxBarButtonKontrollzeichen"));
        zeichen->setCheckable(true);
        gl->addWidget(zeichen, 0, 3);
        connect(zeichen, &QToolButton::clicked, m_tx, [this](bool an) { m_tx->setControlChars(an); });
        connect(m_schriftName, &QFontComboBox::currentFontChanged, this, [this](const QFont& f) {
            if (!m_anzeigen)
                m_tx->setFontName(f.family());
        });
        connect(m_schriftGroesse, &QComboBox::textActivated, this, [this](const QString& t) { SchriftgroesseEingabe(t); });
        connect(m_schriftGroesse->lineEdit(), &QLineEdit::returnPressed, this,
                [this] { SchriftgroesseEingabe(m_schriftGroesse->currentText()); });
    }
    m_schriftfarbe = new TColorPickerController(0, schrift[1], this);
    m_hintergrundfarbe = new TColorPickerController(1, schrift[2], this);
    connect(schrift[1], &QToolButton::clicked, m_tx, [this] { m_tx->setForeColor(m_schriftfarbe->wirksameFarbe()); });
    connect(schrift[2], &QToolButton::clicked, m_tx, [this] { m_tx->setTextBkColor(m_hintergrundfarbe->wirksameFarbe()); });
    connect(m_schriftfarbe, &TColorPickerController::farbeGeaendert, m_tx, [this] { m_tx->setForeColor(m_schriftfarbe->wirksameFarbe()); });
    connect(m_hintergrundfarbe, &TColorPickerController::farbeGeaendert, m_tx,
            [this] { m_tx->setTextBkColor(m_hintergrundfarbe->wirksameFarbe()); });
    // One list of the themes feeds both galleries.
    auto* schema = new QMenu(schrift[3]);
    schema->setObjectName(QStringLiteral("rgiColorTheme"));
    const QStringList themen = Farbgalerie::themenNamen();
    for (int t = 0; t < themen.size(); ++t)
        schema->addAction(themen[t], this, [this, t] {
            m_schriftfarbe->setThema(t);
            m_hintergrundfarbe->setThema(t);
        });
    schrift[3]->setMenu(schema);
    schrift[3]->setPopupMode(QToolButton::InstantPopup);
    const QList<QToolButton*> absatzDlg = gruppe(start, QStringLiteral("Absatz"), {QStringLiteral("Absatz")});
    absatzDlg[0]->setToolTip(QStringLiteral("Absatzeinstellungen"));
    connect(absatzDlg[0], &QToolButton::clicked, this, [this] { AbsatzClick(); });
    const QList<QToolButton*> format =
        gruppe(start, QStringLiteral("Format"),
               {QStringLiteral("Fett"), QStringLiteral("Kursiv"), QStringLiteral("Unterstrichen"), QStringLiteral("Durchgestrichen"),
                QStringLiteral("Hochgestellt"), QStringLiteral("Tiefgestellt"), QStringLiteral("Schrift vergrößern"),
                QStringLiteral("Schrift verkleinern")});
    format[0]->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
    format[1]->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
    format[2]->setShortcut(QKeySequence(QStringLiteral("Ctrl+U")));
    connect(format[0], &QToolButton::clicked, m_tx, [this] { m_tx->setFontBold(!m_tx->FontBold()); });
    connect(format[1], &QToolButton::clicked, m_tx, [this] { m_tx->setFontItalic(!m_tx->FontItalic()); });
    connect(format[2], &QToolButton::clicked, m_tx, [this] { m_tx->setFontUnderline(!m_tx->FontUnderline()); });
    connect(format[3], &QToolButton::clicked, m_tx, [this] { m_tx->setFontStrikethru(!m_tx->FontStrikethru()); });
    connect(format[4], &QToolButton::clicked, this, [this] { setBaseLine(Textbefehle::hochgestellt(BaseLine)); });
    connect(format[5], &QToolButton::clicked, this, [this] { setBaseLine(Textbefehle::tiefgestellt(BaseLine)); });
    m_hochBtn = format[4];
    m_tiefBtn = format[5];
    connect(format[6], &QToolButton::clicked, m_tx, [this] { m_tx->setFontSize(Textbefehle::schriftGroesser(m_tx->FontSize())); });
    connect(format[7], &QToolButton::clicked, m_tx, [this] { m_tx->setFontSize(Textbefehle::schriftKleiner(m_tx->FontSize())); });
    const QList<QToolButton*> ausrichtung =
        gruppe(start, QStringLiteral("Ausrichtung"),
               {QStringLiteral("Linksbündig"), QStringLiteral("Zentriert"), QStringLiteral("Rechtsbündig"), QStringLiteral("Blocksatz")});
    const std::pair<int, Qt::Alignment> ausrichtungen[4] = {{Textbefehle::kLinks, Qt::AlignLeft},
                                                            {Textbefehle::kZentriert, Qt::AlignHCenter},
                                                            {Textbefehle::kRechts, Qt::AlignRight},
                                                            {Textbefehle::kBlocksatz, Qt::AlignJustify}};
    for (int i = 0; i < 4; ++i) {
        const auto [code, al] = ausrichtungen[i];
        connect(ausrichtung[i], &QToolButton::clicked, m_tx, [this, code, al] {
            Ausrichtung = code;
            m_tx->setAlignment(al);
        });
    }
    // The buttons show the text at the input position.
    for (QToolButton* b : format.mid(0, 6) + ausrichtung)
        b->setCheckable(true);
    m_formatKnoepfe = format.mid(0, 4);
    m_ausrichtungKnoepfe = ausrichtung;
    connect(m_tx, &TX::PosChange, this, [this] { FormatZeigen(); });
    const QList<QToolButton*> absatz = gruppe(start, QStringLiteral("Einzug"),
                                              {QStringLiteral("Einzug vergrößern"), QStringLiteral("Einzug verkleinern"),
                                               QStringLiteral("Zeilenabstand"), QStringLiteral("Abstand vor Absatz vergrössern")});
    connect(absatz[0], &QToolButton::clicked, m_tx, [this] { m_tx->setIndentL(m_tx->IndentL() + 142); });
    connect(absatz[1], &QToolButton::clicked, m_tx, [this] { m_tx->setIndentL(m_tx->IndentL() - 142); });
    auto* abstand = new QMenu(absatz[2]);
    abstand->setObjectName(QStringLiteral("ZeilenabstandMenu"));
    auto* abstaende = new QActionGroup(abstand);
    for (const auto& [text, prozent] : {std::pair{"1,0", 100}, std::pair{"1,2", 120}, std::pair{"1,5", 150}, std::pair{"2,0", 200},
                                        std::pair{"2,5", 250}, std::pair{"3,0", 300}}) {
        QAction* a = abstand->addAction(QString::fromLatin1(text));
        a->setCheckable(true);
        a->setChecked(prozent == 100);
        abstaende->addAction(a);
        const int p = prozent;
        connect(a, &QAction::triggered, m_tx, [this, p] { m_tx->setLineSpacing(p); });
    }
    absatz[2]->setMenu(abstand);
    absatz[2]->setPopupMode(QToolButton::InstantPopup);
    absatz[3]->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    connect(absatz[3], &QToolButton::clicked, m_tx, [this] { m_tx->setIndentT(m_tx->IndentT() + 120); });
    ausrichtung[0]->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    ausrichtung[1]->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    ausrichtung[2]->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    const QList<QToolButton*> listen = gruppe(start, QStringLiteral("Listen"),
                                              {QStringLiteral("Aufzählung"), QStringLiteral("Nummerierung"), QStringLiteral("Ebene tiefer"),
                                               QStringLiteral("Ebene zurück")});
    connect(listen[0], &QToolButton::clicked, this, [this] { ListeClick(2); });
    connect(listen[1], &QToolButton::clicked, this, [this] { ListeClick(4); });
    connect(listen[2], &QToolButton::clicked, this, [this] { EbeneClick(true); });
    connect(listen[3], &QToolButton::clicked, this, [this] { EbeneClick(false); });
    m_aufzaehlungBtn = listen[0];
    m_nummerierungBtn = listen[1];
    m_aufzaehlungBtn->setCheckable(true);
    m_nummerierungBtn->setCheckable(true);
    // The drop-downs: the numbering choice and both with the level entries.
    for (int art : {2, 4}) {
        QToolButton* b = art == 4 ? m_nummerierungBtn : m_aufzaehlungBtn;
        auto* menue = new QMenu(b);
        menue->setObjectName(art == 4 ? QStringLiteral("NummerierungMenu") : QStringLiteral("AufzaehlungMenu"));
        if (art == 4) {
            auto* formate = new QActionGroup(menue);
            formate->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            for (const auto& [text, code] : {std::pair{"1,2,3...", 3}, std::pair{"a,b,c...", 4}, std::pair{"A, B, C...", 5},
                                             std::pair{"I, II, III, IV...", 6}, std::pair{"i, ii, iii, iv...", 7}}) {
                QAction* a = menue->addAction(QString::fromLatin1(text));
                a->setCheckable(true);
                a->setData(code);
                formate->addAction(a);
                const int c = code;
                connect(a, &QAction::triggered, this, [this, c] { NummerierungWaehlen(c); });
            }
            menue->addSeparator();
        }
        menue->addAction(QStringLiteral("Ebene tiefer"), this, [this] { EbeneClick(true); })->setData(-1);
        menue->addAction(QStringLiteral("Ebene zurück"), this, [this] { EbeneClick(false); })->setData(-2);
        menue->addSeparator();
        menue->addAction(QStringLiteral("Weitere Eigenschaften..."), this, [this, art] { ListeEigenschaftenClick(art); });
        connect(menue, &QMenu::aboutToShow, this, [this, art] { listenMenueAktualisieren(art); });
        b->setMenu(menue);
        b->setPopupMode(QToolButton::MenuButtonPopup);
        (art == 4 ? m_nummerierungMenue : m_aufzaehlungMenue) = menue;
    }
    const QList<QToolButton*> ablage = gruppe(start, QStringLiteral("Zwischenablage"),
                                              {QStringLiteral("Ausschneiden"), QStringLiteral("Kopieren"), QStringLiteral("Einfügen")});
    connect(ablage[0], &QToolButton::clicked, m_tx, [this] { m_tx->Cut(); });
    connect(ablage[1], &QToolButton::clicked, m_tx, [this] { m_tx->Copy(); });
    connect(ablage[2], &QToolButton::clicked, m_tx, [this] { m_tx->Paste(); });
    m_ausschneidenBtn = ablage[0];
    m_kopierenBtn = ablage[1];
    const QList<QToolButton*> bearbeiten = gruppe(start, QStringLiteral("Bearbeiten"), {QStringLiteral("Suchen"), QStringLiteral("Ersetzen")});
    bearbeiten[0]->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    connect(bearbeiten[0], &QToolButton::clicked, this, [this] { SuchenClick(false); });
    connect(bearbeiten[1], &QToolButton::clicked, this, [this] { SuchenClick(true); });
    const QList<QToolButton*> markieren = gruppe(start, QStringLiteral("Markieren"), {QStringLiteral("Alles markieren"), QStringLiteral("Löschen")});
    connect(markieren[0], &QToolButton::clicked, m_tx, [this] {
        m_tx->setSelStart(0);
        m_tx->setSelLength(int(m_tx->Text().size()));
    });
    connect(markieren[1], &QToolButton::clicked, this, [this] { LoeschenClick(); });
    m_zugriffstasten[0] = {
        {QStringLiteral("FN"), QStringLiteral("Schriftarten"), [b = schrift[0]] { b->click(); }},
        {QStringLiteral("FF"), QStringLiteral("Schriftart"), [this] { m_schriftName->setFocus(); }},
        {QStringLiteral("FS"), QStringLiteral("Schriftgröße"),
         [this] {
             m_schriftGroesse->setFocus();
             m_schriftGroesse->lineEdit()->selectAll();
         }},
        {QStringLiteral("FC"), QStringLiteral("Farbe"), [b = schrift[1]] { b->showMenu(); }},
        {QStringLiteral("1"), QStringLiteral("Fett"), [b = format[0]] { b->click(); }},
        {QStringLiteral("2"), QStringLiteral("Kursiv"), [b = format[1]] { b->click(); }},
        {QStringLiteral("3"), QStringLiteral("Unterstrichen"), [b = format[2]] { b->click(); }},
        {QStringLiteral("AL"), QStringLiteral("Linksbündig"), [b = ausrichtung[0]] { b->click(); }},
        {QStringLiteral("AC"), QStringLiteral("Zentriert"), [b = ausrichtung[1]] { b->click(); }},
        {QStringLiteral("AR"), QStringLiteral("Rechtsbündig"), [b = ausrichtung[2]] { b->click(); }},
        {QStringLiteral("EA"), QStringLiteral("Alles markieren"), [b = markieren[0]] { b->click(); }}};
    const QList<QToolButton*> rueck = gruppe(start, QStringLiteral("Rückgängig"), {QStringLiteral("Rückgängig"), QStringLiteral("Wiederholen")});
    connect(rueck[0], &QToolButton::clicked, m_tx, [this] { m_tx->Undo(); });
    connect(rueck[1], &QToolButton::clicked, m_tx, [this] { m_tx->Redo(); });
    m_rueckgaengigBtn = rueck[0];
    m_wiederholenBtn = rueck[1];
    static_cast<QHBoxLayout*>(start->layout())->addStretch();

    QWidget* einfuegen = tab(QStringLiteral("Einfügen"), "dxRibbon1TabEinfuegen");
    const QList<QToolButton*> kopf = gruppe(einfuegen, QStringLiteral("Kopf && Fußzeilen"),
                                            {QStringLiteral("Kopfzeile einfügen"), QStringLiteral("Fußzeile einfügen"),
                                             QStringLiteral("Kopfzeile löschen"), QStringLiteral("Fußzeile löschen")});
    m_kopfBtn = kopf[0];
    m_fussBtn = kopf[1];
    m_kopfBtn->setCheckable(true);
    m_fussBtn->setCheckable(true);
    connect(m_kopfBtn, &QToolButton::clicked, this, [this](bool an) { KopfzeileClick(an); });
    connect(m_fussBtn, &QToolButton::clicked, this, [this](bool an) { FusszeileClick(an); });
    connect(kopf[2], &QToolButton::clicked, this, [this] { KopfzeileLoeschenClick(); });
    connect(kopf[3], &QToolButton::clicked, this, [this] { FusszeileLoeschenClick(); });
    const QList<QToolButton*> text = gruppe(einfuegen, QStringLiteral("Text"), {QStringLiteral("Hyperlink"), QStringLiteral("Seitenumbruch")});
    connect(text[0], &QToolButton::clicked, this, [this] { HyperlinkClick(); });
    connect(text[1], &QToolButton::clicked, m_tx, [this] { m_tx->PageBreakInsert(); });
    const QList<QToolButton*> datei = gruppe(einfuegen, QStringLiteral("Datei"), {QStringLiteral("Text aus Datei")});
    connect(datei[0], &QToolButton::clicked, this, [this] { TextAusDateiClick(); });
    const QList<QToolButton*> tabelle = gruppe(einfuegen, QStringLiteral("Tabellen"), {QStringLiteral("Tabelle")});
    connect(tabelle[0], &QToolButton::clicked, this, [this] { TabelleClick(); });
    // The drop-down's row and column commands act on the table at the input position.
    auto* tabMenue = new QMenu(tabelle[0]);
    m_tabelleMenue = tabMenue;
    tabMenue->setObjectName(QStringLiteral("TabelleMenu"));
    m_tabelleEinfuegen = tabMenue->addAction(QStringLiteral("Einfügen"), this, [this] { TabelleClick(); });
    QMenu* zeilen = tabMenue->addMenu(QStringLiteral("Zeilen"));
    QMenu* spalten = tabMenue->addMenu(QStringLiteral("Spalten"));
    m_tabelleZeilenSpalten = {
        zeilen->addAction(QStringLiteral("Einfügen (oben)"), m_tx, [this] { m_tx->TableInsertRow(false); }),
        zeilen->addAction(QStringLiteral("Einfügen (unten)"), m_tx, [this] { m_tx->TableInsertRow(true); }),
        zeilen->addAction(QStringLiteral("Löschen"), m_tx, [this] { m_tx->TableDeleteRow(); }),
        spalten->addAction(QStringLiteral("Einfügen (links)"), m_tx, [this] { m_tx->TableInsertColumn(false); }),
        spalten->addAction(QStringLiteral("Einfügen (rechts)"), m_tx, [this] { m_tx->TableInsertColumn(true); }),
        spalten->addAction(QStringLiteral("Löschen"), m_tx, [this] { m_tx->TableDeleteColumn(); })};
    tabMenue->addSeparator();
    m_tabelleLoeschen = tabMenue->addAction(QStringLiteral("Löschen"), this, [this] { TabelleLoeschenClick(); });
    m_gitterlinien = tabMenue->addAction(QStringLiteral("Gitterlinien anzeigen"), this, [this] { GitterlinienClick(); });
    m_gitterlinien->setCheckable(true);
    m_tabelleEigenschaften = tabMenue->addAction(QStringLiteral("Eigenschaften"), this, [this] { TabelleEigenschaftenClick(); });
    connect(tabMenue, &QMenu::aboutToShow, this, [this] { tabellenMenueAktualisieren(); });
    tabelle[0]->setMenu(tabMenue);
    tabelle[0]->setPopupMode(QToolButton::MenuButtonPopup);
    const QList<QToolButton*> bilder = gruppe(einfuegen, QStringLiteral("Bilder und Objekte"),
                                              {QStringLiteral("Grafik"), QStringLiteral("Textfeld"), QStringLiteral("Objekt (OLE)")});
    connect(bilder[0], &QToolButton::clicked, this, [this] { GrafikClick(); });
    connect(bilder[1], &QToolButton::clicked, this, [this] { TextfeldClick(); });
    connect(bilder[2], &QToolButton::clicked, this, [this] { ObjektClick(); });
    static_cast<QHBoxLayout*>(einfuegen->layout())->addStretch();

    QWidget* einst = tab(QStringLiteral("Einstellungen"), "dxRibbon1TabEinstellungen");
    auto* ansicht = new QGroupBox(QStringLiteral("Ansicht"), einst);
    auto* al = new QHBoxLayout(ansicht);
    m_linealBtn = knopf(ansicht, QStringLiteral("Lineal"), QStringLiteral("dxBarButtonLineal"));
    m_linealBtn->setCheckable(true);
    al->addWidget(m_linealBtn);
    connect(m_linealBtn, &QToolButton::clicked, this, [this](bool an) { LinealClick(an); });
    auto* rechtschreib = knopf(ansicht, QStringLiteral("Falsche Wörter sofort unterstreichen"), QStringLiteral("dxBarButtonRechtschreibung"));
    m_rechtschreibAktion = new QAction(QStringLiteral("Falsche Wörter sofort unterstreichen"), this);
    m_rechtschreibAktion->setCheckable(true);
    rechtschreib->setDefaultAction(m_rechtschreibAktion);
    al->addWidget(rechtschreib);
    static_cast<QHBoxLayout*>(einst->layout())->addWidget(ansicht);
    const QList<QToolButton*> seite = gruppe(einst, QStringLiteral("Seite"),
                                             {QStringLiteral("Seitenformat"), QStringLiteral("Tabulatoren"), QStringLiteral("Eigenes Wörterbuch")});
    connect(seite[0], &QToolButton::clicked, this, [this] { SeitenformatClick(); });
    connect(seite[1], &QToolButton::clicked, this, [this] { TabulatorenClick(); });
    connect(seite[2], &QToolButton::clicked, this, [this] { WoerterbuchClick(); });
    static_cast<QHBoxLayout*>(einst->layout())->addStretch();

    QWidget* hilfe = tab(QStringLiteral("Hilfe"), "dxRibbon1TabHilfe");
    auto* bed = new QGroupBox(QStringLiteral("Bedienungsanleitung"), hilfe);
    auto* hl = new QHBoxLayout(bed);
    for (const auto& [text, kontext] : {std::pair{QStringLiteral("Hilfe"), 476}, std::pair{QStringLiteral("Seriendruck"), 483},
                                        std::pair{QStringLiteral("EMail und Faxe senden"), 500},
                                        std::pair{QStringLiteral("Automatische Archivierung"), 501}}) {
        QToolButton* b = knopf(bed, text, QStringLiteral("dxBarButtonHilfe%1").arg(kontext));
        const int k = kontext;
        connect(b, &QToolButton::clicked, this, [k] { showHelp(k); });
        hl->addWidget(b);
    }
    static_cast<QHBoxLayout*>(hilfe->layout())->addWidget(bed);
    static_cast<QHBoxLayout*>(hilfe->layout())->addStretch();
    // Each tab as high as its groups, with room for the sideways scroll bar.
    int hoehe = 0;
    for (int i = 0; i < m_ribbon->count(); ++i)
        if (auto* rolle = qobject_cast<QScrollArea*>(m_ribbon->widget(i)))
            hoehe = std::max(hoehe, rolle->widget()->sizeHint().height() + rolle->horizontalScrollBar()->sizeHint().height());
    for (int i = 0; i < m_ribbon->count(); ++i)
        m_ribbon->widget(i)->setFixedHeight(hoehe);
    return m_ribbon;
}

QWidget* TtxTvDlg::serienleisteAufbauen()
{
    auto* w = new QWidget(this);
    w->setObjectName(QStringLiteral("dxBarSerienbrief"));
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(2, 0, 2, 0);
    QToolButton* serien = knopf(w, QStringLiteral("Seriendruck"), QStringLiteral("dxBarButtonSeriendruck"));
    QToolButton* feld = knopf(w, QStringLiteral("Seriendruckfeld einfügen"), QStringLiteral("dxBarButtonFeldEinfuegen"));
    m_ersterBtn = knopf(w, QStringLiteral("|<"), QStringLiteral("dxBarButtonErster"));
    m_ersterBtn->setToolTip(QStringLiteral("Erster Empfänger"));
    m_voherBtn = knopf(w, QStringLiteral("<"), QStringLiteral("dxBarButtonVoriger"));
    m_voherBtn->setToolTip(QStringLiteral("Voriger Empfänger"));
    m_aktuell = new QLineEdit(w);
    m_aktuell->setObjectName(QStringLiteral("cxBarEditItemAktuell"));
    m_aktuell->setToolTip(QStringLiteral("Aktueller Empfänger"));
    m_aktuell->setReadOnly(true);
    m_aktuell->setFixedWidth(48);
    m_naechsterBtn = knopf(w, QStringLiteral(">"), QStringLiteral("dxBarButtonNaechster"));
    m_naechsterBtn->setToolTip(QStringLiteral("Nächster Empfänger"));
    m_letzterBtn = knopf(w, QStringLiteral(">|"), QStringLiteral("dxBarButtonLetzter"));
    m_letzterBtn->setToolTip(QStringLiteral("Letzter Empfänger"));
    m_abc = knopf(w, QStringLiteral("«abc»"), QStringLiteral("dxBarButtonABC"));
    m_abc->setCheckable(true);
    QToolButton* empf = knopf(w, QStringLiteral("Empfänger"), QStringLiteral("dxBarButtonEmpfaenger"));
    empf->setToolTip(QStringLiteral("Andere Empfänger auswählen"));
    QToolButton* mail = knopf(w, QStringLiteral("EMail"), QStringLiteral("dxBarButtonEMail"));
    QToolButton* fax = knopf(w, QStringLiteral("Fax"), QStringLiteral("dxBarButtonFax"));
    QToolButton* pdf = knopf(w, QStringLiteral("PDF-Export"), QStringLiteral("dxBarButtonPDFExport"));
    pdf->setPopupMode(QToolButton::MenuButtonPopup);
    auto* exportMenue = new QMenu(pdf);
    for (const auto& [text, format] : {std::pair{QStringLiteral("DOC-Export"), TxFormat::Doc}, std::pair{QStringLiteral("DOCX-Export"), TxFormat::Docx},
                                       std::pair{QStringLiteral("TXT-Export"), TxFormat::Text}, std::pair{QStringLiteral("RTF-Export"), TxFormat::Rtf},
                                       std::pair{QStringLiteral("HTML-Export"), TxFormat::Html}}) {
        const int f = format;
        exportMenue->addAction(text, this, [this, f] { exportieren(f); });
    }
    pdf->setMenu(exportMenue);
    for (QWidget* x : std::initializer_list<QWidget*>{serien, feld, m_ersterBtn, m_voherBtn, m_aktuell, m_naechsterBtn, m_letzterBtn, m_abc, empf})
        l->addWidget(x);
    l->addWidget(new QLabel(QStringLiteral("Senden:"), w));
    l->addWidget(mail);
    l->addWidget(fax);
    l->addWidget(new QLabel(QStringLiteral("Exportieren:"), w));
    l->addWidget(pdf);
    l->addStretch();

    connect(serien, &QToolButton::clicked, this, [this] { StartSeriendruck(Briefkontext::kDruck); });
    connect(empf, &QToolButton::clicked, this, [this] { empfaengerClick(); });
    connect(mail, &QToolButton::clicked, this, [this] { StartSeriendruck(Briefkontext::kEMail); });
    connect(fax, &QToolButton::clicked, this, [this] { StartSeriendruck(Briefkontext::kFax); });
    connect(feld, &QToolButton::clicked, this, [this] { panelZeigen(); });
    connect(m_ersterBtn, &QToolButton::clicked, this, [this] { navigieren(Schritt::Erster); });
    connect(m_voherBtn, &QToolButton::clicked, this, [this] { navigieren(Schritt::Voriger); });
    connect(m_naechsterBtn, &QToolButton::clicked, this, [this] { navigieren(Schritt::Naechster); });
    connect(m_letzterBtn, &QToolButton::clicked, this, [this] { navigieren(Schritt::Letzter); });
    connect(m_abc, &QToolButton::clicked, this, [this] { werteUmschalten(); });
    connect(pdf, &QToolButton::clicked, this, [this] { exportieren(TxFormat::Pdf); });
    return w;
}

void TtxTvDlg::zuletztPaneFuellen()
{
    m_zuletztMenue->clear();
    m_zuletztMenue->addSection(QStringLiteral("Zuletzt verwendete Dokumente:"));
    const QList<ZuletztDokument> l = Vorlagenbibliothek::zuletzt();
    for (int i = 0; i < l.size(); ++i)
        m_zuletztMenue->addAction(l[i].titel, this, [this, i] { zuletztClick(i); });
}

// ---- Opening ----

bool TtxTvDlg::vorlageSuchen(int nr)
{
    m_ds.close();
    m_ds.clearParams();
    m_ds.setSelectSql(QStringLiteral("select * from DOKUMENTVORLAGEN where NR=:NR"));
    m_ds.setParam(QStringLiteral("NR"), nr);
    m_ds.open();
    return !m_ds.isEmpty();
}

void TtxTvDlg::LoadVorlagenListe()
{
    if (!m_bibliothek)
        return;
    const QString caption = Vorlagenbibliothek::listeLaden(m_ds, m_bibliothek->auswahl());
    m_bibliothek->setGruppenCaption(caption);
    m_bibliothek->listeAnzeigen();
}

TOpenDocDlg* TtxTvDlg::bibliothekAnlegen()
{
    TOpenDocDlg::Wortprozessor wp;
    wp.listeLaden = [this] { LoadVorlagenListe(); };
    wp.textLeeren = [this] {
        Intern i(m_intern);
        m_tx->Clear();
    };
    wp.dokumentName = [this]() -> QString& { return m_name; };
    wp.speichernAls = [this](TDocSaveAsDlg& d) { return speichernUnterZeigen(d); };
    wp.speichernDlg = m_saveAs;
    return new TOpenDocDlg(m_db, m_ds, wp, this);
}

bool TtxTvDlg::briefVorbereiten(const Briefkontext& kontext)
{
    delete m_bibliothek;
    m_bibliothek = bibliothekAnlegen();
    LoadVorlagenListe();

    m_form->kontext = kontext;
    bool gefunden = true;
    if (kontext.vorlage == -1) {
        m_oeffnen = bibliothekZeigen(*m_bibliothek);
        m_aktOrdner = m_bibliothek->ordnerNr();
    } else if (vorlageSuchen(kontext.vorlage)) {
        m_oeffnen = mrOk;
    } else {
        gefunden = false;
        m_oeffnen = mrCancel;
        MsgDlg(QStringLiteral("Dokument wurde gelöscht und kann nicht geladen werden."), MsgKind::Information);
    }
    m_mahnBew = m_bibliothek->bewUmlage();
    m_mahnEig = m_bibliothek->eigUmlage();
    if (!gefunden || (m_oeffnen != mrOk && m_oeffnen != mrYes))
        return false;

    m_abc->setChecked(false);
    m_werte = false;
    LoadTemplate();
    setWindowTitle(m_name.isEmpty() ? QStringLiteral("Dokument <Neu>") : QStringLiteral("Dokument <") + m_name + u'>');
    m_form->BuildDataForRecipients();
    if (m_form->rowCount() > 0 && m_form->focusedRow() < 0)
        m_form->setFocusedRow(0);
    const int art = kontext.empfaengerArt;
    for (QAbstractButton* b : m_gruppen->buttons())
        b->setEnabled(true);
    auto taste = [this](QChar t) { return m_gruppen->button(int(t.unicode())); };
    if (art == 1)
        gruppeWaehlen(u'B');
    else if (art == 2)
        gruppeWaehlen(u'E');
    else if (art == 3 || art == 4)
        gruppeWaehlen(u'K');
    else if (art == 5) {
        gruppeWaehlen(u'E');
        for (QChar t : {u'B', u'K', u'W'})
            taste(t)->setEnabled(false);
    }
    RefreshFelder();
    FillFeldListe();
    zuletztPaneFuellen();
    kopfFussFuellen();
    m_geaendert = false;
    m_speichern->setEnabled(false);
    m_speichernAktion->setEnabled(false);
    return true;
}

bool TtxTvDlg::OpenDocumentFor(const Briefkontext& kontext)
{
    const bool ok = briefVorbereiten(kontext);
    if (ok)
        exec();
    delete m_bibliothek;
    m_bibliothek = nullptr;
    m_ds.close();
    return ok;
}

void TtxTvDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_ribbon->setCurrentIndex(0);
    LinealClick(false);
}

void TtxTvDlg::vorlageEinlesen()
{
    {
        Intern i(m_intern);
        if (!TxDialoge::TxLoadFieldDocument(*m_tx, QStringLiteral("DATEI"), m_ds))
            return;
    }
    m_name = m_ds.text(QStringLiteral("BEZEICHNUNG"));
    m_nr = m_ds.value(QStringLiteral("NR")).toInt();
    setWindowTitle(QStringLiteral("Dokumentvorlage ") + m_name);
    TOpenDocDlg::AddZuletztVerwendet(m_nr, m_name);
    zuletztPaneFuellen();
    m_geaendert = false;
    m_speichern->setEnabled(false);
    m_speichernAktion->setEnabled(false);
    if (m_werte || m_form->rowCount() > 0)
        RefreshFelder();
    FormatZeigen();
}

void TtxTvDlg::neuesDokument()
{
    {
        Intern i(m_intern);
        m_tx->Clear();
    }
    m_name.clear();
    m_nr = 0;
    setWindowTitle(QStringLiteral("Dokument <Neu>"));
    m_geaendert = false;
}

void TtxTvDlg::LoadTemplate()
{
    m_name.clear();
    if (m_oeffnen == mrOk)
        vorlageEinlesen();
    else if (m_oeffnen == mrYes)
        neuesDokument();
}

bool TtxTvDlg::dateiVorbereiten(const QString& pfad)
{
    const int format = Vorlagenbibliothek::dateiFormat(pfad);
    if (format == 0) {
        MsgDlg(QStringLiteral("Die Datei ") + pfad
                   + QStringLiteral(" kann mit der internen Textverarbeitung nicht bearbeitet werden. Bitte öffnen Sie sie mit dem zugehörigen Programm."),
               MsgKind::Information);
        return false;
    }
    QString fehler;
    {
        Intern i(m_intern);
        if (!m_tx->LoadFile(pfad, format, &fehler)) {
            MsgDlg(fehler, MsgKind::Error);
            return false;
        }
    }
    m_name = pfad;
    m_dateiModus = true;
    m_serienleiste->hide();
    for (QToolButton* b : {m_neu, m_oeffnenBtn})
        b->setEnabled(false);
    m_neuAktion->setEnabled(false);
    m_oeffnenAktion->setEnabled(false);
    setWindowTitle(QStringLiteral("Datei ") + QFileInfo(pfad).fileName() + QStringLiteral(" bearbeiten"));
    m_geaendert = false;
    m_speichern->setEnabled(false);
    m_speichernAktion->setEnabled(false);
    return true;
}

bool TtxTvDlg::EditFile(const QString& pfad)
{
    if (!dateiVorbereiten(pfad))
        return false;
    exec();
    return true;
}

// ---- Saving ----

void TtxTvDlg::geaendertSetzen()
{
    if (m_intern || m_geaendert)
        return;
    m_geaendert = true;
    m_speichern->setEnabled(true);
    m_speichernAktion->setEnabled(true);
}

void TtxTvDlg::nachSpeichern()
{
    m_geaendert = false;
    m_speichern->setEnabled(false);
    m_speichernAktion->setEnabled(false);
}

bool TtxTvDlg::SaveAsNewTemplate()
{
    const bool benannt = !m_name.isEmpty() && !m_dateiModus;
    if (benannt && vorlageSuchen(m_nr)) {
        m_saveAs->dokumentName = QStringLiteral("Kopie von ") + m_name;
        m_saveAs->setZusatz(m_ds.text(QStringLiteral("ZUSATZ")));
        m_saveAs->OrdnerNr = m_ds.value(QStringLiteral("TREE_IDX")).toInt();
    } else {
        m_saveAs->dokumentName = QStringLiteral("unbenannt");
        m_saveAs->OrdnerNr = 1;
    }
    if (speichernUnterZeigen(*m_saveAs) != mrOk)
        return false;
    const QString name = TDocSaveAsDlg::OhneEndung(m_saveAs->bezeichnung());
    m_nr = Vorlagenbibliothek::neueVorlage(m_ds, name, m_saveAs->zusatz(), m_saveAs->OrdnerNr, m_tx->dokument());
    m_name = name;
    m_dateiModus = false;
    setWindowTitle(QStringLiteral("Dokument <") + m_name + u'>');
    TOpenDocDlg::AddZuletztVerwendet(m_nr, m_name);
    zuletztPaneFuellen();
    nachSpeichern();
    return true;
}

bool TtxTvDlg::SaveDocument(bool fragen)
{
    if (m_name.isEmpty())
        return SaveAsNewTemplate();
    if (fragen
        && MsgDlg(QStringLiteral("Änderungen in ") + m_name + QStringLiteral(" speichern?"), MsgKind::Confirmation,
                  MsgButton::Yes | MsgButton::No)
               != mrYes)
        return false;
    if (m_dateiModus) {
        QString fehler;
        if (!m_tx->SaveFile(m_name, Vorlagenbibliothek::dateiFormat(m_name), &fehler)) {
            MsgDlg(fehler, MsgKind::Error);
            return false;
        }
    } else {
        // The template's own row, wherever the library's list stands now.
        if (!vorlageSuchen(m_nr)) {
            MsgDlg(QStringLiteral("Dokument wurde gelöscht und kann nicht geladen werden."), MsgKind::Information);
            return false;
        }
        Vorlagenbibliothek::speichern(m_ds, m_tx->dokument());
        TOpenDocDlg::AddZuletztVerwendet(m_nr, m_name);
        zuletztPaneFuellen();
    }
    nachSpeichern();
    return true;
}

void TtxTvDlg::AskSave()
{
    if (!m_geaendert)
        return;
    if (m_name.isEmpty()) {
        if (MsgDlg(QStringLiteral("Änderungen in <unbenannt> speichern?"), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes) {
            m_geaendert = false;
            return;
        }
    }
    SaveDocument(!m_name.isEmpty());
}

void TtxTvDlg::reject()
{
    AskSave();
    QDialog::reject();
}

// ---- Document commands ----

void TtxTvDlg::neuClick()
{
    if (m_dateiModus)
        return;
    AskSave();
    neuesDokument();
    nachSpeichern();
}

void TtxTvDlg::oeffnenClick()
{
    if (m_dateiModus)
        return;
    AskSave();
    if (!m_bibliothek)
        m_bibliothek = bibliothekAnlegen();
    LoadVorlagenListe();
    const int ergebnis = bibliothekZeigen(*m_bibliothek);
    m_aktOrdner = m_bibliothek->ordnerNr();
    if (ergebnis == mrOk) {
        m_oeffnen = mrOk;
        vorlageEinlesen();
    } else if (ergebnis == mrYes) {
        neuesDokument();
        nachSpeichern();
    }
}

void TtxTvDlg::zuletztClick(int index)
{
    const QList<ZuletztDokument> l = Vorlagenbibliothek::zuletzt();
    if (index < 0 || index >= l.size())
        return;
    AskSave();
    const ZuletztDokument e = l[index];
    if (!vorlageSuchen(e.ref.toInt())) {
        MsgDlg(QStringLiteral("Dokument ") + e.titel + QStringLiteral(" wurde verschoben oder gelöscht und kann nicht geladen werden."),
               MsgKind::Information);
        return;
    }
    m_oeffnen = mrOk;
    vorlageEinlesen();
}

void TtxTvDlg::druckvorschauClick()
{
    // Names are shown as values while the preview draws, as on paper.
    const bool namen = !m_dateiModus && !m_werte && m_form->rowCount() > 0;
    if (namen) {
        m_werte = true;
        RefreshFelder();
    }
    vorschauZeigen(*m_tx);
    if (namen) {
        m_werte = false;
        RefreshFelder();
    }
}

void TtxTvDlg::exportieren(int format)
{
    if (!m_dateiModus && m_nr > 0)
        vorlageSuchen(m_nr);
    TxDialoge::TxExportDocument(*m_tx, QStringLiteral("DATEI"), m_ds, true, format);
}

void TtxTvDlg::linkGeklickt(const QString& ziel)
{
    const QUrl url = Vorlagenbibliothek::linkZiel(ziel);
    if (!url.isValid()) {
        MsgDlg(QStringLiteral("Die Verknüpfung ") + ziel + QStringLiteral(" ist keine Internetadresse (http oder https) und wird nicht geöffnet."),
               MsgKind::Information);
        return;
    }
    linkOeffnen(url);
}

void TtxTvDlg::kopfFussGewechselt(int teil)
{
    m_kopfFuss = teil;
    m_kopfAktiv = teil != 0;
}

// ---- The registry's opener ----

bool txTvDlgOeffnen(QWidget* haupt, QVariantMap& felder)
{
    if (!Main_DM || !U2_DM)
        return false;
    TtxTvDlg dlg(*Main_DM, *U2_DM, haupt);
    const QString datei = felder.value(QStringLiteral("Datei")).toString();
    if (!datei.isEmpty())
        return dlg.EditFile(datei);
    return dlg.OpenDocumentFor(Briefkontext::ausFeldern(felder));
}

}
