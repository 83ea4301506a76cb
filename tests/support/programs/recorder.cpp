// The program behind RecordingApp. Each start leaves a file in the folder "launches" beside it, with NUL-terminated
// fields: the working directory, the number of arguments, the arguments, and the environment.

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <unistd.h>

int main(int argc, char **argv) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);

    char directory[PATH_MAX] = "";
    char folder[PATH_MAX] = "";
    if (!getcwd(directory, sizeof directory) || readlink("/proc/self/exe", folder, sizeof folder - 1) < 0)
        return 1;
    *std::strrchr(folder, '/') = 0;
    if (chdir(folder) != 0)
        return 1;

    char draft[32];
    char name[64];
    std::snprintf(draft, sizeof draft, "draft.%d", getpid());
    std::snprintf(name, sizeof name, "launches/%010ld%09ld.%d", now.tv_sec, now.tv_nsec, getpid());
    FILE *file = std::fopen(draft, "w");
    if (!file)
        return 1;
    std::fprintf(file, "%s%c%d%c", directory, 0, argc - 1, 0);
    for (char **list : {argv + 1, environ}) {
        for (; *list; ++list)
            std::fprintf(file, "%s%c", *list, 0);
    }
    if (std::fclose(file) != 0 || std::rename(draft, name) != 0)
        return 1;
    return access("then.sh", F_OK) == 0 && std::system(". ./then.sh") != 0;
}
