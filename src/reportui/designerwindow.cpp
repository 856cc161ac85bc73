/*
 * The designer dialog: it builds the page view with its two rulers, the property panel, the menus,
 * the toolbar and the status bar around one DesignDocument, and routes the operator's commands to
 * that document, the canvas and the scroll view. buildMenus gives every action an object name, and
 * the toolbar and updateActions later find the actions by that name, so the menus must be built
 * before either of them runs. The document's selection and modification signals and the
 * clipboard's change signal keep the enabled actions, the status text and the title current.
 * Saving and closing first commit any in-place text edit, and the steps that can fail run inside
 * guarded.
 */
#include "designerwindow.h"

#include "designcanvas.h"
#include "designdocument.h"
#include "designruler.h"
#include "errorguard.h"
#include "pagesettingsdialog.h"
#include "paperscrollarea.h"
#include "prompter.h"
#include "propertypanel.h"
#include "reportunits.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

namespace vexa {

namespace {

using ReportUnits::fromMm;
using ReportUnits::toMm;

const QString kTemplateFilter = QStringLiteral("报表模板 (*.fr3);;所有文件 (*)");
const QString kPictureFilter = QStringLiteral("图片文件 (*.png *.jpg *.jpeg *.bmp *.gif);;所有文件 (*)");
// Shown alone in the status bar, or after the count of selected objects when something is
// selected.
const QString kHint = QStringLiteral("Ctrl+拖动可框选；方向键移动（Shift 每次十个单位），Ctrl+方向键调整大小；双击文本可直接编辑。");

// The natural size of a picture in report units: its own resolution when it
// records one, else one pixel per unit; never larger than area.
QSizeF naturalSize(const QImage &image, const QSizeF &area)
{
    // Without a recorded resolution, one image pixel becomes one report unit.
    QSizeF size = image.size();
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        // Dots per metre times 0.0254 gives dots per inch: 200 pixels at 3937 dots per metre is
        // about 100 dpi, so about 2 inches, which is 2 * kPerInch units.
        size = QSizeF(image.width() / (image.dotsPerMeterX() * 0.0254) * ReportUnits::kPerInch,
                      image.height() / (image.dotsPerMeterY() * 0.0254) * ReportUnits::kPerInch);
    }
    // Only shrinks, keeping the proportions: a 400 x 100 size in a 200 x 200 area becomes 200 x
    // 50, while a smaller picture keeps its size.
    if (size.width() > area.width() || size.height() > area.height())
        size.scale(area, Qt::KeepAspectRatio);
    return size;
}

} // namespace

DesignerWindow::DesignerWindow(Report &report, QWidget *parent)
    : QDialog(parent), m_document(new DesignDocument(report, this))
{
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1200, 820);

    // The canvas and the view must exist before buildMenus, which connects to m_view's slots and
    // reads the canvas's snap setting.
    m_canvas = new DesignCanvas(m_document);
    m_view = new PaperScrollArea(m_canvas);
    m_horizontalRuler = new DesignRuler(Qt::Horizontal, m_canvas);
    m_verticalRuler = new DesignRuler(Qt::Vertical, m_canvas);
    m_panel = new PropertyPanel(m_document);

    // The empty corner cell is one ruler thick, so the horizontal ruler starts exactly above the
    // view and the vertical one exactly beside it.
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto *corner = new QWidget;
    corner->setFixedSize(DesignRuler::kThickness, DesignRuler::kThickness);
    grid->addWidget(corner, 0, 0);
    grid->addWidget(m_horizontalRuler, 0, 1);
    grid->addWidget(m_verticalRuler, 1, 0);
    grid->addWidget(m_view, 1, 1);
    auto *split = new QSplitter;
    split->addWidget(page);
    split->addWidget(m_panel);
    // Extra width goes to the page side, so resizing the window leaves the property panel's width
    // alone.
    split->setStretchFactor(0, 1);

    auto *menus = new QMenuBar(this);
    QMenu *file = menus->addMenu(QStringLiteral("文件(&F)"));
    QMenu *edit = menus->addMenu(QStringLiteral("编辑(&E)"));
    QMenu *insert = menus->addMenu(QStringLiteral("插入(&I)"));
    QMenu *arrange = menus->addMenu(QStringLiteral("对齐(&A)"));
    QMenu *view = menus->addMenu(QStringLiteral("视图(&V)"));
    buildMenus(file, edit, insert, arrange, view);

    auto *bar = new QToolBar;
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // An empty name stands for a separator; every other name must match an object name set in
    // buildMenus, or findChild returns null.
    for (const char *name : {"save", "", "undo", "redo", "", "cut", "copy", "paste", "delete", "", "insertText",
                             "insertPicture", "insertLine", "insertFrame", "", "alignLeft", "alignRight", "alignTop",
                             "alignBottom", "sameWidth", "sameHeight", "", "zoomIn", "zoomOut", "actualSize",
                             "fitWidth", "", "snapToGrid"}) {
        if (*name)
            bar->addAction(findChild<QAction *>(QLatin1String(name)));
        else
            bar->addSeparator();
    }

    auto *status = new QStatusBar;
    status->setSizeGripEnabled(false);
    m_status = new QLabel;
    m_pointer = new QLabel;
    // The message label takes the spare width, and the pointer position stays at the right edge.
    status->addWidget(m_status, 1);
    status->addPermanentWidget(m_pointer);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menus);
    layout->addWidget(bar);
    layout->addWidget(split, 1);
    layout->addWidget(status);

    // Each pointer move marks the position on both rulers and shows it in millimetres with one
    // decimal.
    connect(m_canvas, &DesignCanvas::pointerMoved, this, [this](const QPointF &at) {
        m_horizontalRuler->setPointer(at.x());
        m_verticalRuler->setPointer(at.y());
        m_pointer->setText(QStringLiteral("X：%1 毫米  Y：%2 毫米")
                               .arg(toMm(at.x()), 0, 'f', 1)
                               .arg(toMm(at.y()), 0, 'f', 1));
    });
    connect(m_document, &DesignDocument::selectionChanged, this, &DesignerWindow::updateActions);
    connect(m_document, &DesignDocument::modifiedChanged, this, &DesignerWindow::showTitle);
    // Clipboard changes from any application re-evaluate whether Paste can be enabled.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &DesignerWindow::updateActions);

    m_view->setFit(PaperScrollArea::Fit::Width);
    showTitle();
    updateActions();
    // Focus on the canvas lets the arrow keys move the selection straight away.
    m_canvas->setFocus();
}

// The object name set here is how the toolbar and updateActions find the action again.
QAction *DesignerWindow::action(QMenu *menu, const QString &name, const QString &text, const QKeySequence &key)
{
    QAction *a = menu->addAction(text);
    a->setObjectName(name);
    a->setShortcut(key);
    return a;
}

void DesignerWindow::buildMenus(QMenu *file, QMenu *edit, QMenu *insert, QMenu *arrange, QMenu *view)
{
    connect(action(file, QStringLiteral("save"), QStringLiteral("保存(&S)"), QKeySequence::Save),
            &QAction::triggered, this, &DesignerWindow::save);
    connect(action(file, QStringLiteral("saveAs"), QStringLiteral("另存为(&A)...")), &QAction::triggered, this,
            &DesignerWindow::saveAs);
    file->addSeparator();
    connect(action(file, QStringLiteral("pageSettings"), QStringLiteral("页面设置(&U)...")), &QAction::triggered,
            this, &DesignerWindow::pageSettings);
    file->addSeparator();
    connect(action(file, QStringLiteral("close"), QStringLiteral("关闭(&C)")), &QAction::triggered, this,
            &DesignerWindow::reject);

    // The stack's own undo and redo actions enable and disable themselves; they only get object
    // names for the toolbar and shortcuts here.
    QUndoStack *stack = m_document->undoStack();
    QAction *undo = stack->createUndoAction(this, QStringLiteral("撤销"));
    undo->setObjectName(QStringLiteral("undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = stack->createRedoAction(this, QStringLiteral("重做"));
    redo->setObjectName(QStringLiteral("redo"));
    // Redo answers both Ctrl+Y and Ctrl+Shift+Z.
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    // Copy runs before the removal, while the selection still names the objects to copy.
    connect(action(edit, QStringLiteral("cut"), QStringLiteral("剪切(&T)"), QKeySequence::Cut), &QAction::triggered,
            this, [this] {
                copy();
                m_document->removeObjects(m_document->selection());
            });
    connect(action(edit, QStringLiteral("copy"), QStringLiteral("复制(&C)"), QKeySequence::Copy),
            &QAction::triggered, this, &DesignerWindow::copy);
    connect(action(edit, QStringLiteral("paste"), QStringLiteral("粘贴(&P)"), QKeySequence::Paste),
            &QAction::triggered, this, &DesignerWindow::paste);
    connect(action(edit, QStringLiteral("delete"), QStringLiteral("删除(&D)"), QKeySequence::Delete),
            &QAction::triggered, this, [this] { m_document->removeObjects(m_document->selection()); });
    edit->addSeparator();
    connect(action(edit, QStringLiteral("selectAll"), QStringLiteral("全选(&A)"), QKeySequence::SelectAll),
            &QAction::triggered, m_document, &DesignDocument::selectAll);

    connect(action(insert, QStringLiteral("insertText"), QStringLiteral("文本(&T)")), &QAction::triggered, this,
            [this] { this->insert(ReportObject::Kind::Text); });
    connect(action(insert, QStringLiteral("insertPicture"), QStringLiteral("图片(&P)...")), &QAction::triggered,
            this, &DesignerWindow::insertPicture);
    connect(action(insert, QStringLiteral("insertLine"), QStringLiteral("直线(&L)")), &QAction::triggered, this,
            [this] { this->insert(ReportObject::Kind::Line); });
    connect(action(insert, QStringLiteral("insertFrame"), QStringLiteral("方框(&R)")), &QAction::triggered, this,
            [this] { this->insert(ReportObject::Kind::Frame); });

    using Alignment = DesignDocument::Alignment;
    // The table drives the six arrange actions in the order they appear in the menu.
    const std::tuple<const char *, const char *, Alignment> alignments[] = {
        {"alignLeft", "左对齐(&L)", Alignment::Left},     {"alignRight", "右对齐(&R)", Alignment::Right},
        {"alignTop", "顶端对齐(&T)", Alignment::Top},     {"alignBottom", "底端对齐(&B)", Alignment::Bottom},
        {"sameWidth", "等宽(&W)", Alignment::SameWidth}, {"sameHeight", "等高(&H)", Alignment::SameHeight},
    };
    for (const auto &[name, text, alignment] : alignments) {
        // The separator splits the edge alignments from the two size matchings.
        if (alignment == Alignment::SameWidth)
            arrange->addSeparator();
        // The init-capture copies the binding, since a structured binding cannot be captured
        // directly before C++20.
        connect(action(arrange, QLatin1String(name), QString::fromUtf8(text)), &QAction::triggered, this,
                [this, alignment = alignment] { m_document->align(alignment); });
    }
    arrange->addSeparator();
    // A disabled item serves as a note: objects are aligned to the first one selected.
    arrange->addAction(QStringLiteral("（以最先选中的对象为准）"))->setEnabled(false);

    connect(action(view, QStringLiteral("zoomIn"), QStringLiteral("放大(&I)"), QKeySequence::ZoomIn),
            &QAction::triggered, m_view, &PaperScrollArea::zoomIn);
    connect(action(view, QStringLiteral("zoomOut"), QStringLiteral("缩小(&O)"), QKeySequence::ZoomOut),
            &QAction::triggered, m_view, &PaperScrollArea::zoomOut);
    connect(action(view, QStringLiteral("actualSize"), QStringLiteral("100%")), &QAction::triggered, this,
            [this] { m_view->setZoom(1); });
    connect(action(view, QStringLiteral("fitWidth"), QStringLiteral("页宽(&W)")), &QAction::triggered, this,
            [this] { m_view->setFit(PaperScrollArea::Fit::Width); });
    connect(action(view, QStringLiteral("fitPage"), QStringLiteral("整页(&P)")), &QAction::triggered, this,
            [this] { m_view->setFit(PaperScrollArea::Fit::Page); });
    view->addSeparator();
    // The action starts in step with the canvas, and toggling it sets the canvas's snapping.
    QAction *snap = action(view, QStringLiteral("snapToGrid"), QStringLiteral("对齐网格(&G)"));
    snap->setCheckable(true);
    snap->setChecked(m_canvas->snapsToGrid());
    connect(snap, &QAction::toggled, m_canvas, &DesignCanvas::setSnapToGrid);
}

void DesignerWindow::showTitle()
{
    const QString file = QFileInfo(m_document->report().fileName()).fileName();
    // The [*] placeholder shows the modified mark whenever setWindowModified is given true.
    setWindowTitle(QStringLiteral("报表设计 - %1[*]").arg(file.isEmpty() ? QStringLiteral("未命名") : file));
    setWindowModified(m_document->isModified());
}

void DesignerWindow::updateActions()
{
    const qsizetype selected = m_document->selection().size();
    // Cut, copy and delete need at least one object; the alignments need two, one to align to and
    // one to move.
    for (const char *name : {"cut", "copy", "delete"})
        findChild<QAction *>(QLatin1String(name))->setEnabled(selected > 0);
    for (const char *name : {"alignLeft", "alignRight", "alignTop", "alignBottom", "sameWidth", "sameHeight"})
        findChild<QAction *>(QLatin1String(name))->setEnabled(selected > 1);
    const QMimeData *clip = QGuiApplication::clipboard()->mimeData();
    // Paste is enabled only when the clipboard holds data that DesignDocument::canPaste accepts.
    findChild<QAction *>(QStringLiteral("paste"))->setEnabled(clip && DesignDocument::canPaste(*clip));
    m_status->setText(selected > 0 ? QStringLiteral("选中 %1 个对象。").arg(selected) + kHint : kHint);
}

bool DesignerWindow::save()
{
    // Committing first puts text still being typed into the saved file.
    m_canvas->commitTextEdit();
    if (m_document->report().fileName().isEmpty()) {
        // A report with no file name needs Save As; the save counts as done only if the document
        // is no longer modified afterwards, so a cancelled or failed Save As returns false.
        saveAs();
        return !m_document->isModified();
    }
    // The status message is set only if save() returns without failing inside guarded.
    return guarded([this] {
        m_document->save();
        m_status->setText(QStringLiteral("已保存到 %1。").arg(QDir::toNativeSeparators(m_document->report().fileName())));
    });
}

void DesignerWindow::saveAs()
{
    m_canvas->commitTextEdit();
    // The prompt starts from the current file name.
    const auto path = Prompter::instance().saveFileName(QStringLiteral("另存为"), kTemplateFilter,
                                                        m_document->report().fileName());
    if (!path)
        return;
    // The title changes because the file name has changed; a failure inside guarded skips this
    // step.
    guarded([&] {
        m_document->saveAs(*path);
        showTitle();
    });
}

void DesignerWindow::reject()
{
    // The commit comes before the modified check, so typing that has not been committed still
    // triggers the question.
    m_canvas->commitTextEdit();
    if (m_document->isModified()) {
        const Prompter::Answer answer =
            Prompter::instance().askOrCancel(QStringLiteral("报表模板已修改，是否保存？"), QStringLiteral("提示信息"));
        // Cancel returns to the designer; a failed save stays too, so nothing is lost.
        if (answer == Prompter::Answer::Cancel || (answer == Prompter::Answer::Yes && !save()))
            return;
    }
    // Reached on No, on a successful save, or when nothing changed.
    QDialog::reject();
}

void DesignerWindow::pageSettings()
{
    const Report &report = m_document->report();
    // The dialog starts from the report's current page setup and print offsets.
    PageSettingsDialog dialog(report.pageSetup(), report.printOffsets(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_document->setPageSettings(dialog.pageSetup(), dialog.printOffsets());
    // The fit is recomputed because the page size may have changed.
    m_view->refit();
}

void DesignerWindow::copy()
{
    // An empty selection leaves the clipboard as it was.
    if (!m_document->selection().isEmpty())
        QGuiApplication::clipboard()->setMimeData(m_document->copy(m_document->selection()));
}

void DesignerWindow::paste()
{
    guarded([this] {
        // A clipboard with no data does nothing; a paste that fails is handled inside guarded.
        if (const QMimeData *data = QGuiApplication::clipboard()->mimeData())
            m_document->paste(*data);
    });
}

void DesignerWindow::insert(ReportObject::Kind kind)
{
    ReportObject object;
    object.kind = kind;
    // New objects go 5 mm inside the visible top-left corner, so they appear in view whatever the
    // scroll position.
    const QPointF at = m_canvas->viewOrigin() + QPointF(fromMm(5), fromMm(5));
    switch (kind) {
    case ReportObject::Kind::Text: object.rect = QRectF(at, QSizeF(fromMm(30), fromMm(5))); break;
    case ReportObject::Kind::Line: object.rect = QRectF(at, QSizeF(fromMm(50), 0)); break;
    // Pictures, frames and any other kind get 50 x 25 mm.
    default: object.rect = QRectF(at, QSizeF(fromMm(50), fromMm(25))); break;
    }
    const int index = m_document->addObject(object);
    // A new text opens the in-place editor at once so it can be typed straight away.
    if (kind == ReportObject::Kind::Text)
        m_canvas->editText(index);
}

void DesignerWindow::insertPicture()
{
    const auto path = Prompter::instance().openFileName(QStringLiteral("插入图片"), kPictureFilter, QString());
    // A cancelled file prompt inserts nothing.
    if (!path)
        return;
    guarded([&] {
        ReportObject object;
        object.kind = ReportObject::Kind::Picture;
        // Loading the file happens inside guarded, so a picture that cannot be read adds no
        // object.
        object.picture = ReportPicture::fromFile(*path);
        object.keepAspect = true;
        // The picture keeps its natural size, shrunk to fit the page area, with its top-left
        // corner at the top-left of the view.
        object.rect = QRectF(m_canvas->viewOrigin(),
                             naturalSize(object.picture.image(), m_document->pageArea().size()));
        m_document->addObject(object);
    });
}

} // namespace vexa
