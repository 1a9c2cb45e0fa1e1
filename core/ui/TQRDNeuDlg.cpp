#include "core/ui/TQRDNeuDlg.h"

#include "core/Messages.h"
#include "core/report/ReportChooser.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace domv {

TQRDNeuDlg::TQRDNeuDlg(const std::vector<report::ReportEntry>& entries, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("QRDNeuDlg"));
    setWindowTitle(QStringLiteral("Neuen Bericht gestalten"));
    auto* form = new QFormLayout(this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("EnterEdit1"));
    m_name->setMaxLength(80);
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("ComboBox1"));
    for (const auto& e : entries) {
        m_combo->addItem(e.name);
        m_nrs.push_back(e.nr);
    }
    form->addRow(QStringLiteral("Name des neuen Berichts:"), m_name);
    form->addRow(QStringLiteral("Vorlage:"), m_combo);
    auto* buttons = new QDialogButtonBox(this);
    auto* weiterBtn = buttons->addButton(QStringLiteral("&Weiter"), QDialogButtonBox::AcceptRole);
    weiterBtn->setObjectName(QStringLiteral("BtnWeiter"));
    buttons->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { weiter(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    // Enter in the combo moves on to the next control.
    m_combo->installEventFilter(this);
    auto* help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    connect(help, &QAction::triggered, this, [] { showHelp(248); });
    addAction(help);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TQRDNeuDlg::prepare(int currentNr)
{
    int index = 0;
    for (size_t i = 0; i < m_nrs.size(); ++i)
        if (m_nrs[i] == currentNr)
            index = int(i);
    m_combo->setCurrentIndex(m_nrs.empty() ? -1 : index);
}

bool TQRDNeuDlg::Execute(int currentNr)
{
    prepare(currentNr);
    return exec() == QDialog::Accepted;
}

bool TQRDNeuDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_combo && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString TQRDNeuDlg::name() const
{
    return m_name->text();
}

bool TQRDNeuDlg::weiter()
{
    const QString problem = report::ReportChooser::newLayoutProblem(m_name->text(), m_combo->currentIndex());
    if (!problem.isEmpty()) {
        MsgDlg(problem, MsgKind::Information);
        return false;
    }
    VorlageNr = m_nrs[size_t(m_combo->currentIndex())];
    accept();
    return true;
}

}
