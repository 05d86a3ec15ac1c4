#pragma once
#include <iterator>

// The main window's controls by role, in one list: the program numbers its
// controls by it, and the driver that works the program from outside names
// them by it. A control's window ID is its role plus one.
#define VANTREL_MAIN_WINDOW_ROLES(ROLE) \
    ROLE(DriveBox)                      \
    ROLE(VersionLabel)                  \
    ROLE(HomePageLink)                  \
    ROLE(NoticeLabel)                   \
    ROLE(CloseButton)                   \
    ROLE(MinimizeButton)                \
    ROLE(GameList)                      \
    ROLE(SearchBox)                     \
    ROLE(SearchButton)                  \
    ROLE(VerdictLabel)                  \
    ROLE(DiskResultLabel)               \
    ROLE(VideoResultLabel)              \
    ROLE(MemoryResultLabel)             \
    ROLE(CpuResultLabel)                \
    ROLE(CpuInfoLabel)                  \
    ROLE(MemoryInfoLabel)               \
    ROLE(VideoInfoLabel)                \
    ROLE(DiskInfoLabel)                 \
    ROLE(SoundInfoLabel)                \
    ROLE(OsInfoLabel)                   \
    ROLE(Step3Button)                   \
    ROLE(Step2Button)                   \
    ROLE(Step1Button)                   \
    ROLE(VerdictPicture)                \
    ROLE(RecommendationLabel)           \
    ROLE(RunsCountLabel)

enum MainWindowRole : int {
#define VANTREL_ROLE_ENUMERATOR(name) k##name,
    VANTREL_MAIN_WINDOW_ROLES(VANTREL_ROLE_ENUMERATOR)
#undef VANTREL_ROLE_ENUMERATOR
        kMainWindowRoleCount
};

// The roles' names, by role: "DriveBox", "VersionLabel", ...
inline constexpr const char* kMainWindowRoleNames[] = {
#define VANTREL_ROLE_NAME(name) #name,
    VANTREL_MAIN_WINDOW_ROLES(VANTREL_ROLE_NAME)
#undef VANTREL_ROLE_NAME
};
static_assert(std::size(kMainWindowRoleNames) == kMainWindowRoleCount);
