"""The game's shipped content, one module per concern; build.build() assembles it."""
