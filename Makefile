# Two entry points: `make run` and `make test`. Each installs what is missing,
# configures, builds (including the packaged database) and then runs.
BUILD_DIR ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench screenshots clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then \
		cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS); \
	fi

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@$(BUILD_DIR)/bin/Tessarin

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@$(BUILD_DIR)/bin/bench_arabic_norm
	@$(BUILD_DIR)/bin/bench_search
	@$(BUILD_DIR)/bin/bench_lexicon_catalog

screenshots: build
	@bash scripts/screenshots.sh

clean:
	@rm -rf $(BUILD_DIR)
