# The libraries of the Windows build and what each needs built before it. scripts/windows.sh
# runs this with make -j TL_JOBS: the libraries that wait on nothing build side by side, and
# each build's own make draws its jobs from this one (the "+"), so TL_JOBS bounds them all.
#   TL_WIN_LIBRARY=scripts/lib/windows_library.sh TL_WIN_...=... make -j N -f windows_libraries.mk
# The script and the folders come in the environment, not on make's command line, whose
# variables every library's own make would see too.
.RECIPEPREFIX = >
# SDL2 first: it is the longest, and SDL2_mixer waits on it.
LIBRARIES := SDL2 sqlite3 googletest freetype ogg fmt vorbis spdlog SDL2_ttf SDL2_image SDL2_mixer
.PHONY: all $(LIBRARIES)
all: $(LIBRARIES)

SDL2_ttf: SDL2 freetype
SDL2_image: SDL2
SDL2_mixer: SDL2 vorbis
vorbis: ogg
spdlog: fmt

$(LIBRARIES):
> +@bash "$(TL_WIN_LIBRARY)" $@
