/*
 * Builds a three-page sample wizard. The welcome page shows an image and two texts. The options
 * page has a labelled folder field, a check box, a two-choice radio group and a button that
 * toggles a state text. The finish page has a summary, a read-only multi-line notes field, a
 * checked component tree, a progress bar and a disabled button. Each page creates its children in
 * OnCreate and places them in Layout, mostly by docking them one after another with CLayoutHelper.
 * SetSampleImage has to run before the welcome page is created, because OnCreate reads the path it
 * stores.
 */
#include "BXSampleWizard.h"

#include "BXRadio.h"
#include "BXSkinAccess.h"
#include "CLayoutHelper.h"

namespace {
constexpr int32_t kImageSide = 64;
BXString g_image;
// Returns the name unchanged, so the image name is used directly as a file path.
BXString ResolveAsFile(const BXString& name)
{
    return name;
}
} // namespace

void SetSampleImage(const BXString& path)
{
    g_image = path;
    // The resolver is set through a static call on BXImageStatic, not on one control.
    BXImageStatic::SetNameResolver(&ResolveAsFile);
}

void CSampleWelcomePage::OnCreate()
{
    m_image = CreateChild<BXImageStatic>(g_image);
    m_intro = CreateStatic(BXString(u"This program is built from the same window objects as the installer: a "
                                    u"popup that hosts windowless controls, a header band, pages and a row of "
                                    u"buttons. Text wraps to the width of the page."));
    m_note = CreateStatic(BXString(u"Press Next to see labelled controls, or Cancel to leave."));
}

void CSampleWelcomePage::Layout(const RECT& rect)
{
    // The picture keeps its own size at the top; the texts share the rest.
    const int32_t side = BXScale(kImageSide);
    // Centres the square picture horizontally across the page.
    const LONG left = rect.left + (rect.right - rect.left - side) / 2;
    m_image->SetWindowPos(RECT{left, rect.top, left + side, rect.top + side}, 0);
    RECT rest = rect;
    // The texts start below the picture plus a standard gap, both scaled.
    rest.top += side + BXScale(CLayoutHelper::kStandardGap);
    CLayoutHelper layout(this, rest);
    layout.DockTop(m_intro.Get());
    layout.DockTop(m_note.Get());
}

void CSampleOptionsPage::OnCreate()
{
    m_folder = AddControlWithLabel(new BXFilenameWnd(BXString(u"C:\\Program Files\\Brenix\\Sample")),
                                   BXString(u"Destination folder:"), BXControlAttachedLabelInfo::kPlaceAbove);
    m_shortcut = CreateChild<BXCheckbox>(BXString(u"Create a desktop shortcut"), true);
    m_choice.SetParent(this);
    m_choice.AddRadio(BXString(u"Standard"), 0, BXString(u"Everything most people need."));
    m_choice.AddRadio(BXString(u"Custom"), 1, BXString(u"Choose the parts yourself."));
    // Standard is chosen at first.
    m_choice.Select(0);
    m_toggle = AddControlWithLabel(new BXButton(BXString(u"Switch & see")), BXString(u"A button with an ampersand:"),
                                   BXControlAttachedLabelInfo::kPlaceAbove);
    // Each click calls OnToggle on this page.
    m_toggle->OnEvent<&CSampleOptionsPage::OnToggle>(kClickEvent, this);
    m_state = CreateStatic(BXString(u"State: on"));
}

void CSampleOptionsPage::OnToggle()
{
    m_on = !m_on;
    // The state text follows m_on after each click.
    m_state->SetText(BXString(m_on ? u"State: on" : u"State: off"));
}

void CSampleOptionsPage::Layout(const RECT& rect)
{
    CLayoutHelper layout(this, rect);
    layout.DockTop(m_folder.Get());
    layout.DockTop(m_shortcut.Get());
    for (int32_t i = 0; i < m_choice.GetCount(); ++i) {
        // Each radio button is docked with its description right below it.
        layout.DockTop(m_choice.GetRadio(i), 2);
        layout.DockTop(m_choice.GetDescription(i));
    }
    layout.DockTop(m_toggle.Get(), -1, CLayoutHelper::kPreferredLeft);
    layout.DockTop(m_state.Get());
}

void CSampleFinishPage::OnCreate()
{
    m_summary = CreateStatic(BXString(u"Everything is in place. A disabled button, notes and the progress so far:"));
    m_notes = CreateChild<BXEditCtrl>();
    m_notes->SetMultiLine(true);
    m_notes->SetReadOnlyLevel(1);
    BXString notes;
    // Thirty lines, so the notes overflow the field and scroll.
    for (int line = 1; line <= 30; ++line)
        notes += BXString::Formatted(u"Note %d: the text field scrolls when its lines do not fit.\r\n", line);
    m_notes->SetText(notes);
    m_components = AddControlWithLabel(new BXReportCtrl(), BXString(u"Components:"), 2);
    BXReportCtrlData::Options options;
    options.checkBoxes = true;
    options.groupChecks = true;
    options.treeStyle = true;
    options.leafIndent = true;
    m_components->SetOptions(options);
    BXReportCtrlItem* player = m_components->AddItem(u"Player");
    m_components->CheckItem(m_components->AddItem(u"Core files", player), BXReportCtrlItem::kChecked);
    m_components->AddItem(u"Visualizations", player);
    BXReportCtrlItem* extras = m_components->AddItem(u"Extras");
    m_components->AddItem(u"Skins", extras);
    m_components->SetExpanded(player, BXReportCtrlData::kExpand, false);
    m_progress = CreateChild<BXProgressCtrl>();
    m_progress->SetPos(50);
    m_disabled = CreateButton(BXString(u"Disabled"));
    m_disabled->Enable(false);
}

void CSampleFinishPage::Layout(const RECT& rect)
{
    CLayoutHelper layout(this, rect);
    layout.DockTop(m_summary.Get());
    // Top items dock first; then the progress bar takes the bottom edge and the component tree
    // sits above it. The notes go last, so Fill takes only the space left between.
    layout.DockTop(m_disabled.Get(), -1, CLayoutHelper::kPreferredLeft);
    layout.DockBottom(m_progress.Get());
    layout.DockBottom(m_components.Get());
    layout.Fill(m_notes.Get());
}

CSampleWizard::CSampleWizard()
{
    // Pages are added in the order they are shown: welcome, options, finish.
    AddPage(&m_welcome);
    AddPage(&m_options);
    AddPage(&m_finish);
}
