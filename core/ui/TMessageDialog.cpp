/*
 * Builds a modal box from one Message and returns the pressed button's result through exec(). The
 * constructor lays out icon, texts and a button bar, then picks two special buttons: the default
 * one for Return and the cancel one for Escape and the close box. Each button other than Help ends
 * the box through done() with its own result, and reject() takes the same way with the result of
 * the cancel button. installMessageDialogs() hooks the box into the program's message handler, so
 * it must run before messages can appear as windows; installGermanQtTranslations() stands apart
 * from this.
 */
#include "core/ui/TMessageDialog.h"
#include "core/ui/FrageWaechter.h"
#include "core/AppStyles.h"
#include "core/TVarsMessages.h"
#include "core/TVarsRoutines.h"

#include <QApplication>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTranslator>
#include <QVBoxLayout>

namespace domv {

namespace {
// Wrap width in pixels for instruction and message; textLabel() measures with it, so it sets how
// wide the whole box can grow.
constexpr int kTextWidth = 460;

// The pair goes first: "a\r\nb\rc" becomes "a\nb\nc". With the single '\r' replaced first, "\r\n"
// would turn into two line feeds and show an empty line.
QString displayText(QString t)
{
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// A label sized to its wrapped text, so that no line is cut off.
QLabel* textLabel(const QString& text, const QFont& font, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    // Message texts may hold file names or user input; as plain text a "<" or "&" in them is shown
    // as it stands and not read as markup.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Measured with the label's own font and the same word wrap it draws with. The height of 10000
    // is only room for measuring. A text 300 wide and 40 high gives a label of 304 x 42; one 15
    // wide is raised to 40 and gives 44.
    const QFontMetrics fm(font);
    const QRect r = fm.boundingRect(QRect(0, 0, kTextWidth, 10000), Qt::TextWordWrap, text);
    l->setFixedSize(std::max(r.width(), 40) + 4, r.height() + 2);
    return l;
}

QStyle::StandardPixmap iconOf(const Message& m)
{
    switch (m.kind) {
    case MsgKind::Warning:
        return QStyle::SP_MessageBoxWarning;
    case MsgKind::Error:
        return QStyle::SP_MessageBoxCritical;
    case MsgKind::Confirmation:
        return QStyle::SP_MessageBoxQuestion;
    // Custom gets here only for a task dialog, since the constructor leaves out the icon of a
    // plain Custom box.
    case MsgKind::Information:
    case MsgKind::Custom:
        break;
    }
    return QStyle::SP_MessageBoxInformation;
}

const char* objectNameOf(MsgButton b)
{
    switch (b) {
    case MsgButton::Yes: return "Yes";
    case MsgButton::No: return "No";
    case MsgButton::OK: return "OK";
    case MsgButton::Cancel: return "Cancel";
    case MsgButton::Abort: return "Abort";
    case MsgButton::Retry: return "Retry";
    case MsgButton::Ignore: return "Ignore";
    case MsgButton::All: return "All";
    case MsgButton::NoToAll: return "NoToAll";
    case MsgButton::YesToAll: return "YesToAll";
    case MsgButton::Help: return "Help";
    }
    // Reached by a value that is none of the single buttons above, such as a combination of flags.
    return "";
}
}

TMessageDialog::TMessageDialog(const Message& msg, QWidget* parent)
    : QDialog(parent)
    , m_msg(msg)
{
    setObjectName(msg.taskDialog ? QStringLiteral("MsgTaskDialog") : QStringLiteral("MessageDlg"));
    // A title in the message wins over the caption that belongs to its kind.
    setWindowTitle(msg.title.isEmpty() ? messageTitle(msg.kind) : msg.title);
    setModal(true);
    TVarsMessages::ApplyVistaLook(this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("Body"));
    auto* bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(16, 16, 20, 16);
    bodyLayout->setSpacing(14);
    const bool withIcon = msg.taskDialog || msg.kind != MsgKind::Custom;
    if (withIcon) {
        auto* icon = new QLabel(body);
        icon->setObjectName(QStringLiteral("Image"));
        const int size = msg.taskDialog ? 32 : 32;
        icon->setPixmap(style()->standardIcon(iconOf(msg), nullptr, this).pixmap(size, size));
        icon->setAlignment(Qt::AlignTop);
        bodyLayout->addWidget(icon, 0, Qt::AlignTop);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(10);
    if (msg.taskDialog && !msg.instruction.isEmpty()) {
        QFont f = font();
        f.setPointSizeF(f.pointSizeF() * 1.25);
        f.setBold(true);
        QLabel* instr = textLabel(displayText(msg.instruction), f, body);
        instr->setObjectName(QStringLiteral("Instruction"));
        QPalette p = instr->palette();
        p.setColor(QPalette::WindowText, QColor(21, 66, 139));
        instr->setPalette(p);
        texts->addWidget(instr);
    }
    if (!msg.text.isEmpty()) {
        QLabel* text = textLabel(displayText(msg.text), font(), body);
        text->setObjectName(QStringLiteral("Message"));
        texts->addWidget(text);
    }
    // Takes up the spare height, so a short text stays at the top beside the icon.
    texts->addStretch();
    bodyLayout->addLayout(texts, 1);
    outer->addWidget(body);

    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("ButtonBar"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(12, 10, 12, 10);
    barLayout->setSpacing(8);
    if (msg.taskDialog) {
        // The button area of a task dialog sets itself off from the content.
        bar->setFrameShape(QFrame::NoFrame);
        bar->setAutoFillBackground(true);
        QPalette p = bar->palette();
        p.setColor(QPalette::Window, p.color(QPalette::Window).darker(106));
        bar->setPalette(p);
        barLayout->addStretch();
    } else {
        barLayout->addStretch();
    }

    const QList<MsgButton> order = orderedButtons(msg.buttons);
    QPushButton* defaultButton = nullptr;
    for (MsgButton b : order) {
        auto* pb = new QPushButton(buttonCaption(b), bar);
        pb->setObjectName(QString::fromLatin1(objectNameOf(b)));
        pb->setMinimumWidth(88);
        // Buttons in a QDialog are auto-default from the start, and the one with the focus would
        // then answer Return. Switched off, Return stays with the default button chosen below.
        pb->setAutoDefault(false);
        barLayout->addWidget(pb);
        // Must be filled before the search for the default button, because button() looks in this
        // list.
        m_buttons << qMakePair(b, pb);
        if (b == MsgButton::Help) {
            // Copied out of msg, which is a reference to the caller's object. Help only opens the
            // help page: it does not call done(), so the question stays open.
            const int ctx = msg.helpContext;
            connect(pb, &QPushButton::clicked, this, [ctx] { showHelp(ctx); });
        } else {
            const int result = buttonResult(b);
            connect(pb, &QPushButton::clicked, this, [this, result] { done(result); });
        }
    }
    // The first of these that the box has becomes the default: Yes, No, Cancel gives Yes; Abort,
    // Retry, Ignore gives Retry.
    for (MsgButton want : {MsgButton::OK, MsgButton::Yes, MsgButton::Retry})
        if (!defaultButton)
            defaultButton = button(want);
    // With none of the three, the first button in display order takes the role.
    if (!defaultButton && !m_buttons.isEmpty())
        defaultButton = m_buttons.first().second;
    if (defaultButton) {
        defaultButton->setDefault(true);
        defaultButton->setFocus();
    }
    // What Escape answers, in this order: Yes, No, Cancel gives Cancel; Yes, No gives No; a lone
    // OK gives OK. Abort, Retry, Ignore matches none, m_hasCancel stays false and Escape has no
    // effect.
    for (MsgButton want : {MsgButton::Cancel, MsgButton::No, MsgButton::OK})
        if (!m_hasCancel && (msg.buttons & want)) {
            m_cancelButton = want;
            m_hasCancel = true;
        }
    // A second stretch centres the buttons of a message box; a task dialog has only the one in
    // front, which pushes them to the right.
    if (!msg.taskDialog)
        barLayout->addStretch();
    outer->addWidget(bar);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Null when the box has no such button; the search for the default button relies on that.
QPushButton* TMessageDialog::button(MsgButton b) const
{
    for (const auto& p : m_buttons)
        if (p.first == b)
            return p.second;
    return nullptr;
}

// Ends with the button's own result instead of QDialog::Rejected, so the caller of exec() can't
// tell Escape from a click on that button.
void TMessageDialog::reject()
{
    // Escape and the close box answer as the cancel button; without one the box stays.
    if (m_hasCancel)
        done(buttonResult(m_cancelButton));
}

// The base class comes first, then the box is centred in the part of the screen left free by
// panels, on each show.
void TMessageDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (QScreen* s = screen()) {
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
}

void installMessageDialogs()
{
    setMessageHandler([](const Message& m) {
        // Without a QApplication no widget may be created, so the question is answered by its
        // default without being shown.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return defaultAnswer(m.buttons);
        // A question asked while a modal window opens belongs to that window.
        QWidget* fenster = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
        TMessageDialog dlg(m, fenster);
        // answered as by its cancel button, else with its default answer
        FrageWaechter waechter(fenster, &dlg, [knoepfe = m.buttons](QDialog& f) {
            // reject() does nothing on a box without a cancel button. Such a box is still visible
            // afterwards and is closed with the default answer, so exec() returns in both cases.
            f.reject();
            if (f.isVisible())
                f.done(defaultAnswer(knoepfe));
        });
        return dlg.exec();
    });
    // The folder dialog of TVars.SelectFolder.
    TVarsRoutines::setFolderChooser([](const QString& title, const QString& start) {
        // Gives an empty string when the user cancels.
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, start);
    });
}

// Tries Qt's own folder first, then the system's. The first file that loads wins, and its
// translator lives as long as the application, its parent; if neither loads it is deleted again.
bool installGermanQtTranslations()
{
    auto* tr = new QTranslator(QCoreApplication::instance());
    const QStringList folders = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                 QStringLiteral("/usr/share/qt6/translations")};
    for (const QString& folder : folders) {
        if (tr->load(QStringLiteral("qtbase_de"), folder)) {
            QCoreApplication::installTranslator(tr);
            return true;
        }
    }
    delete tr;
    return false;
}

}
