/* Places the game state by purpose. Given with -T, so its input-section
   rules are matched before those of the default script.

   ksgame      initialised writable data of the game layer and the host
               records tagged KS_GAME: saved, restored and hashed with the game.
   ksgame_bss  zero-initialised writable data of the game layer.
   kskeep      what survives a state restore (tagged KS_KEEP).
   ksport_*    host-only state (tagged KS_PORT_DATA / KS_PORT_BSS).

   Each region starts and ends on a page so the page history can protect it
   without touching its neighbours. */
SECTIONS
{
  ksport_data : ALIGN(4096)
  {
    ks_port_data_begin = .;
    KEEP(*(ksport_data))
    ks_port_data_end = .;
  }
  ksgame : ALIGN(4096)
  {
    ks_game_data_begin = .;
    *libks_game.a:*(.data .data.* .gnu.linkonce.d.*)
    KEEP(*(ksgame))
    . = ALIGN(4096);
    ks_game_data_end = .;
  }
}
INSERT AFTER .data;

SECTIONS
{
  ksgame_bss (NOLOAD) : ALIGN(4096)
  {
    ks_game_bss_begin = .;
    *libks_game.a:*(.bss .bss.* .gnu.linkonce.b.* COMMON)
    KEEP(*(ksgame_bss))
    . = ALIGN(4096);
    ks_game_bss_end = .;
  }
  kskeep (NOLOAD) : ALIGN(4096)
  {
    ks_keep_begin = .;
    KEEP(*(kskeep))
    . = ALIGN(4096);
    ks_keep_end = .;
  }
  ksport_bss (NOLOAD) : ALIGN(4096)
  {
    ks_port_bss_begin = .;
    KEEP(*(ksport_bss))
    ks_port_bss_end = .;
  }
}
INSERT AFTER .bss;
