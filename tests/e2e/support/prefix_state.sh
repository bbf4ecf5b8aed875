# prefix_state.sh: sourced by window tests that judge what programs left in a Wine prefix. The
# functions live in setupkit's own support file, which `setupkit test` runs as well.
source "$(dirname "${BASH_SOURCE[0]}")/../../../tools/setupkit/support/prefix_state.sh"
